/*
 * Gives store tests a fresh global state and small helpers for building records and reading
 * errors.
 */
#pragma once

#include "TempSavegame.h"
#include "krStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every store test starts from empty collections and no open savegame, and
// collects what the store would have shown the user.
class StoreTest : public ::testing::Test {
protected:
    std::vector<std::string> messages;

    void SetUp() override {
        CloseSavegame();
        CreateCollections();
        StoreMessage = [this](const std::string& m) { messages.push_back(m); };
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be cleared before the fixture is
        // destroyed.
        StoreMessage = nullptr;
        CloseSavegame();
    }

    // An empty result normally means nothing was thrown; exceptions not derived from
    // std::exception pass through.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return ErrorText(e);
        }
        return "";
    }
};

template <typename Rec>
std::vector<Rec> Records(int n, const std::function<void(Rec&, int)>& fill = {}) {
    // The vector value-initialises its records, so fill starts from initialised ones and may be
    // left out.
    std::vector<Rec> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (fill)
            fill(v[static_cast<std::size_t>(i)], i);
    return v;
}

inline TcmNameRec Name(std::string_view text) {
    TcmNameRec n{};
    SetText(n.Name, text);
    return n;
}
