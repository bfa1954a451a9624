/*
 * Caches each icon under the address of the function that draws it.
 */
#include "SharedIcon.h"

#include <QCoreApplication>

#include <map>

namespace {

std::map<QIcon (*)(), QIcon>& Icons() {
    static std::map<QIcon (*)(), QIcon> icons;
    return icons;
}

void DropIcons() {
    Icons().clear();
}

} // namespace

QIcon SharedIcon(QIcon (*make)()) {
    std::map<QIcon (*)(), QIcon>& icons = Icons();
    auto found = icons.find(make);
    if (found == icons.end()) {
        // An empty map means the first icon of this run, so the clearing is registered now and not
        // for later icons.
        if (icons.empty())
            qAddPostRoutine(DropIcons);
        found = icons.emplace(make, make()).first;
    }
    return found->second;
}
