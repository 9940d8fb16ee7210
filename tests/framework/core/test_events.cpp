// Events take any callable with the event's arguments: what a program assigns to OnClick.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/events.h"

using namespace korvane;

namespace {

// Counts calls of FreeHandler; TakeAFreeFunction resets it first.
int gFreeCalls = 0;
void FreeHandler(TObject*) { ++gFreeCalls; }

struct Receiver {
    int calls = 0;
    void Handle(TObject*) { ++calls; }
};

TEST(Events, TakeALambdaAssignedDirectly) {
    int calls = 0;
    TNotifyEvent event;
    event = [&calls](TObject*) { ++calls; };
    event(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(Events, TakeAFreeFunction) {
    gFreeCalls = 0;
    // Both the bare function name and its address convert to the event.
    TNotifyEvent event = FreeHandler;
    event(nullptr);
    event = &FreeHandler;
    event(nullptr);
    EXPECT_EQ(gFreeCalls, 2);
}

TEST(Events, TakeAnObjectAndItsMemberFunction) {
    Receiver r;
    // The object-and-member constructor and the std::bind expression both end in r.Handle, so two
    // calls give 2.
    TNotifyEvent event(&r, &Receiver::Handle);
    event(nullptr);
    event = std::bind(&Receiver::Handle, &r, std::placeholders::_1);
    event(nullptr);
    EXPECT_EQ(r.calls, 2);
}

TEST(Events, PassInOutArgumentsByReference) {
    // key is passed by reference, so what the handler writes reaches the caller.
    TKeyPressEvent event = [](TObject*, char16_t& key) { key = u'X'; };
    char16_t key = u'a';
    event(nullptr, key);
    EXPECT_EQ(key, u'X');
}

TEST(Events, AnEmptyEventDoesNothing) {
    TNotifyEvent event;
    // A default event tests false and calling it does nothing; assigning nullptr empties it again.
    EXPECT_FALSE(event);
    event(nullptr);
    event = nullptr;
    EXPECT_FALSE(event);
}

}  // namespace
