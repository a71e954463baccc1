/*
 * Exercises the listener list of Event: Add returns a token that Remove takes back, Set swaps the
 * list for a single listener, and Invoke calls the listeners in the order they were added.
 * Listeners count their calls in locals captured by reference, and the expectations read those
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"

using engine::Event;
using engine::EventToken;

TEST(EventTest, InvokesEveryListenerInOrderWithArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> seen;
    e.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    e.Add([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    e.Invoke(3, std::string("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(EventTest, RemoveByTokenAndUnknownTokens) {
    Event<> e;
    int a = 0, b = 0;
    EventToken ta = e.Add([&] { ++a; });
    e.Add([&] { ++b; });
    EXPECT_TRUE(e.Remove(ta));
    EXPECT_FALSE(e.Remove(ta)) << "removing twice is harmless";
    EXPECT_FALSE(e.Remove(999));
    e.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(EventTest, HandlerRemovingItselfDuringInvoke) {
    Event<> e;
    int self = 0, after = 0;
    // The lambda captures t by reference and reads it only when invoked, so t is declared before
    // Add and holds the token by then.
    EventToken t = 0;
    t = e.Add([&] {
        ++self;
        e.Remove(t);
    });
    e.Add([&] { ++after; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(after, 2) << "the listener after it still runs in the same invoke";
}

TEST(EventTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    Event<> e;
    int removed = 0, added = 0;
    EventToken victim = 0;
    e.Add([&] {
        e.Remove(victim);
        // Both invokes add a listener, but the one added in the second has not run yet, so added
        // ends at 1, not 2.
        e.Add([&] { ++added; });
    });
    victim = e.Add([&] { ++removed; });
    e.Invoke();
    EXPECT_EQ(removed, 1) << "the invoke works on the listeners as they were when it began";
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(added, 1);
}

TEST(EventTest, SetKeepsOnlyOneListener) {
    Event<int> e;
    int first = 0, second = 0;
    e.Add([&](int) { ++first; });
    e.Add([&](int) { ++first; });
    e.Set([&](int v) { second += v; });
    e.Invoke(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(e.Count(), 1u);
    e.Set(nullptr);
    EXPECT_TRUE(e.empty());
    // Invoking with no listeners left must simply return.
    e.Invoke(1);
}

TEST(EventTest, StaticEventsAreClearedWithTheOtherStatics) {
    // The event outlives this test while its listener refers to the local n, so the listener must
    // be gone before the test returns.
    static engine::StaticEvent<> onSomething;
    int n = 0;
    onSomething.Add([&] { ++n; });
    engine::Statics::ResetAll();
    onSomething.Invoke();
    EXPECT_EQ(n, 0);
}
