/*
 * Chooses an exception's text: its own message, a fixed out-of-memory wording, or what().
 */
#include "Exceptions.h"

#include <new>

std::string ErrorText(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "Out of memory";
    return e.what();
}
