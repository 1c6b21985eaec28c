/*
 * Checks the event type that delivers a raise in two ways: immediate listeners are called inside
 * Invoke, while post-frame listeners wait until the pending events are flushed. The flush entry
 * point is static and reaches the events that have something queued, so tests raise first, flush
 * next and then read a shared log whose order shows who was called when. The harder cases change
 * the listener list during delivery, raise or flush from inside a listener, throw from one, or
 * destroy the engine object behind one. A set raised while its own event is being flushed is kept
 * for the next flush.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Behaviour.h"
#include "framework/zuEvent.h"

namespace {
using zuSystem::EventTime;
using zuSystem::zuEvent;
using zuSystem::zuEventBase;

// Writes into a log owned by the test, so several recorders sharing one log show the order of
// calls across listeners and events.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void OnPlain() { log->push_back(name); }
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

// Without values there is nothing to tell raises apart, so three raises reach the post-frame
// listener as one call: three "a" entries and a single "p" make four.
TEST(zuEvent, ValuelessEventCallsImmediateEachTimeAndFlushListenersOncePerFrame) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, p{"p", &log};
    zuEvent<> event;
    event.AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(&a), EventTime::Immediate);
    event.AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(&p), EventTime::PostFrameUpdate);
    event.Invoke();
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log.back(), "p");
    EXPECT_EQ(log.size(), 4u);
    zuEventBase::InvokePendingPostFrameUpdateEvents();  // a frame without a raise
    EXPECT_EQ(log.size(), 4u);
}

// The first listener gets the whole queue before the second gets anything, so the order is A1 A2
// A3 B1 and not A1 B1 A2. Listeners that depend on each other cannot assume they are at the same
// value.
TEST(zuEvent, FlushIsListenerMajorAndEmptiesTheQueue) {
    std::vector<std::string> log;
    Recorder a{"A", &log}, b{"B", &log};
    zuEvent<int> event;
    event.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&a), EventTime::PostFrameUpdate);
    event.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&b), EventTime::PostFrameUpdate);
    event.Invoke(1);
    event.Invoke(2);
    event.Invoke(3);
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "A3", "B1", "B2", "B3"}));
    // With the queue emptied by the first flush, this one must add nothing to the six entries.
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log.size(), 6u);
}

// A time that is neither of the two kinds is ignored without an exception, for adding as well as
// for removing.
TEST(zuEvent, UnknownEventTimeRegistersAndRemovesNothing) {
    std::vector<std::string> log;
    Recorder a{"a", &log};
    zuEvent<int> event;
    const auto cb = zuEvent<int>::Callback::Of<&Recorder::OnValue>(&a);
    event.AddListener(cb, static_cast<EventTime>(2));
    event.Invoke(1);
    EXPECT_TRUE(log.empty());
    event.AddListener(cb, EventTime::Immediate);
    // The immediate registration survives this call, which is why the value 2 is still heard.
    event.RemoveListener(cb, static_cast<EventTime>(7));
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

// Registrations are not merged. Two of them give two calls, and after one removal the next raise
// adds one more, for three in all; each add needs its own remove.
TEST(zuEvent, DuplicateCallbackIsCalledTwiceAndOneRemoveTakesOne) {
    std::vector<std::string> log;
    Recorder a{"a", &log};
    zuEvent<> event;
    const auto cb = zuEvent<>::Callback::Of<&Recorder::OnPlain>(&a);
    event.AddListener(cb, EventTime::Immediate);
    event.AddListener(cb, EventTime::Immediate);
    event.Invoke();
    EXPECT_EQ(log.size(), 2u);
    event.RemoveListener(cb, EventTime::Immediate);
    event.Invoke();
    EXPECT_EQ(log.size(), 3u);
}

// Removing oneself during delivery must not skip the next listener.
struct SelfRemover {
    zuEvent<>* event;
    std::vector<std::string>* log;
    void OnFire() {
        log->push_back("self");
        // A callback built again from the same method and object equals the registered one, so a
        // listener need not keep the original in order to remove itself.
        event->RemoveListener(zuEvent<>::Callback::Of<&SelfRemover::OnFire>(this), EventTime::Immediate);
    }
};

TEST(zuEvent, ListenerRemovingItselfDoesNotSkipTheNext) {
    std::vector<std::string> log;
    zuEvent<> event;
    SelfRemover self{&event, &log};
    Recorder next{"next", &log};
    event.AddListener(zuEvent<>::Callback::Of<&SelfRemover::OnFire>(&self), EventTime::Immediate);
    event.AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(&next), EventTime::Immediate);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "next"}));
    // Only "next" is added this time, which shows that the removal made during the first delivery
    // lasted.
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "next", "next"}));
}

// Adds a listener during delivery (which the same walk reaches) and removes a later one.
struct Mutator {
    zuEvent<>* event;
    Recorder* later;
    Recorder* added;
    void OnFire() {
        // The removed listener is still waiting for its turn in the running delivery, so it must
        // not be called even once.
        event->RemoveListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(later), EventTime::Immediate);
        event->AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(added), EventTime::Immediate);
        // Many additions force the list to move in memory while it is being walked.
        for (int i = 0; i < 64; ++i)
            event->AddListener(zuEvent<>::Callback::Of<&Mutator::Nop>(this), EventTime::Immediate);
    }
    // Reached by the same walk as the other additions, but empty, so the 64 calls leave no trace
    // in the log.
    void Nop() {}
};

// Raised only once, because each raise runs the mutator again and would register its listeners a
// second time.
TEST(zuEvent, ChangesDuringDeliveryAddedIsCalledRemovedIsNot) {
    std::vector<std::string> log;
    zuEvent<> event;
    Recorder later{"later", &log}, added{"added", &log};
    Mutator m{&event, &later, &added};
    event.AddListener(zuEvent<>::Callback::Of<&Mutator::OnFire>(&m), EventTime::Immediate);
    event.AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(&later), EventTime::Immediate);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

// Ignores the value it hears and raises a fixed one on another event, which makes it easy to see
// in the log which raise caused an entry.
struct Chain {
    zuEvent<int>* target;
    int value;
    void Raise(int) { target->Invoke(value); }
};

// In the first flush, first delivers 1 and queues 2 on second, whose turn is still to come, so it
// arrives in the same flush. Second then queues 9 on first, whose turn has passed, so it waits.
// The two events raise each other endlessly, yet every flush ends after one round.
TEST(zuEvent, FlushReachesLaterEventsNowAndEarlierEventsNextFrame) {
    std::vector<std::string> log;
    zuEvent<int> first;
    zuEvent<int> second;
    Recorder r1{"first", &log}, r2{"second", &log};
    first.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&r1), EventTime::PostFrameUpdate);
    second.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&r2), EventTime::PostFrameUpdate);
    Chain toSecond{&second, 2}, toFirst{&first, 9};
    first.AddListener(zuEvent<int>::Callback::Of<&Chain::Raise>(&toSecond), EventTime::PostFrameUpdate);
    second.AddListener(zuEvent<int>::Callback::Of<&Chain::Raise>(&toFirst), EventTime::PostFrameUpdate);

    first.Invoke(1);
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second2"}));
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second2", "first9", "second2"}));
}

// Counts up by raising its own event and stops at 3, so the chain is bounded even if raises were
// delivered at once.
struct SelfRaiser {
    zuEvent<int>* event;
    std::vector<int>* seen;
    void On(int v) {
        seen->push_back(v);
        if (v < 3) event->Invoke(v + 1);
    }
};

TEST(zuEvent, FlushListenerRaisingItsOwnEventQueuesForTheNextFlush) {
    zuEvent<int> event;
    std::vector<int> seen;
    SelfRaiser raiser{&event, &seen};
    event.AddListener(zuEvent<int>::Callback::Of<&SelfRaiser::On>(&raiser), EventTime::PostFrameUpdate);
    event.Invoke(1);
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The waiting value is 2: raised while 1 was being delivered, it did not join the running
    // flush.
    EXPECT_EQ(event.pendingCount(), 1u);
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(zuEvent, FourValuesArriveInOrder) {
    zuEvent<int, double, bool, std::string> event;
    struct Sink {
        std::string got;
        void On(int a, double b, bool c, std::string d) {
            // std::to_string writes a double with six decimals, hence 2.500000 in the expected
            // text.
            got = std::to_string(a) + "/" + std::to_string(b) + (c ? "/t/" : "/f/") + d;
        }
    } sink;
    event.AddListener(decltype(event)::Callback::Of<&Sink::On>(&sink), EventTime::Immediate);
    event.Invoke(1, 2.5, true, "x");
    EXPECT_EQ(sink.got, "1/2.500000/t/x");
}

}  // namespace

namespace {
struct TextSink {
    std::vector<std::string> got;
    void On(const std::string& text) { got.push_back(text); }
};

// The event is declared with a reference type, so its queue has to hold a string of its own; a
// stored reference would dangle once the inner block ends.
TEST(zuEvent, QueuedValuesOutliveTheCallersArguments) {
    zuSystem::zuEvent<const std::string&> event;
    TextSink sink;
    event.AddListener(decltype(event)::Callback::Of<&TextSink::On>(&sink),
                      zuSystem::EventTime::PostFrameUpdate);
    {
        // Forty characters exceed the in-object buffer of the common string implementations, so
        // the text lives on the heap and is released with the string.
        std::string temporary(40, 'x');
        event.Invoke(temporary);
    }
    zuSystem::zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(sink.got, (std::vector<std::string>{std::string(40, 'x')}));
}
}  // namespace

namespace {
using zuSystem::EventTime;
using zuSystem::zuEvent;
using zuSystem::zuEventBase;

// Fails once, after raising its own event, the first time it hears it.
struct FailingOnce {
    zuEvent<int>* event;
    std::vector<std::string>* log;
    bool failed = false;
    void On(int v) {
        log->push_back(std::string("F").append(std::to_string(v)));
        if (failed) return;
        // Set before the raise, because an immediate listener is called again from inside that
        // Invoke and would otherwise raise without end.
        failed = true;
        event->Invoke(9);
        throw std::runtime_error("listener failed");
    }
};

// A throw ends just the one call it came from. The same listener still gets its next value, later
// events are still flushed, and the caller of Invoke or of the flush sees no exception.
TEST(zuEvent, AFailingListenerIsLoggedAndTheEventGoesOn) {
    engine::ResetStaticState();
    LogCapture logs;
    std::vector<std::string> log;
    zuEvent<int> event;
    zuEvent<int> later;
    Recorder a{"A", &log}, l{"L", &log};
    FailingOnce f{&event, &log};
    event.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&a), EventTime::PostFrameUpdate);
    event.AddListener(zuEvent<int>::Callback::Of<&FailingOnce::On>(&f), EventTime::PostFrameUpdate);
    later.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&l), EventTime::PostFrameUpdate);
    event.Invoke(1);
    event.Invoke(2);
    later.Invoke(7);

    zuEventBase::InvokePendingPostFrameUpdateEvents();
    // F throws on 1 and still hears 2. The 9 it raised before throwing is absent here, as it waits
    // in the queue.
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "F1", "F2", "L7"}));
    EXPECT_EQ(event.pendingCount(), 1u) << "the set raised during the flush waits for the next";
    ASSERT_EQ(logs.count(engine::LogLevel::Error), 1);
    EXPECT_NE(logs.messages(engine::LogLevel::Error)[0].find("event listener"), std::string::npos);

    log.clear();
    zuEvent<int> immediate;
    FailingOnce g{&immediate, &log};
    immediate.AddListener(zuEvent<int>::Callback::Of<&FailingOnce::On>(&g), EventTime::Immediate);
    immediate.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&a), EventTime::Immediate);
    immediate.Invoke(5);
    // F hears 5 and raises 9 at once, so that nested delivery reaches both F and A before F
    // throws; only then does the outer delivery go on to A with 5.
    EXPECT_EQ(log, (std::vector<std::string>{"F5", "F9", "A9", "A5"})) << "the caller never sees the failure";
    engine::ResetStaticState();
}

// Raises its own event, then runs the whole flush again from inside it.
struct Reflusher {
    zuEvent<int>* event;
    std::vector<std::string>* log;
    void On(int v) {
        log->push_back(std::string("R").append(std::to_string(v)));
        // Only the first value raises and flushes again; the 5 it raises is merely logged when it
        // arrives.
        if (v != 1) return;
        event->Invoke(5);
        zuEventBase::InvokePendingPostFrameUpdateEvents();
    }
};

// The inner flush neither repeats the values being delivered nor brings the new 5 forward, so 2
// and listener B follow as if it had not been called.
TEST(zuEvent, FlushEnteredFromItsOwnListenerLeavesTheQueueForTheNextFlush) {
    std::vector<std::string> log;
    zuEvent<int> event;
    Reflusher r{&event, &log};
    Recorder b{"B", &log};
    event.AddListener(zuEvent<int>::Callback::Of<&Reflusher::On>(&r), EventTime::PostFrameUpdate);
    event.AddListener(zuEvent<int>::Callback::Of<&Recorder::OnValue>(&b), EventTime::PostFrameUpdate);
    event.Invoke(1);
    event.Invoke(2);
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"R1", "R2", "B1", "B2"}));
    log.clear();
    zuEventBase::InvokePendingPostFrameUpdateEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"R5", "B5"}));
}

// Adds numbers instead of logging strings, so that the listener itself allocates nothing and the
// count reflects the event alone.
struct Sum {
    int total = 0;
    void On(int v) { total += v; }
};

TEST(zuEvent, RaisesAndFlushesOfAUsualFrameAllocateNothing) {
    zuEvent<int> event;
    Sum now, post;
    event.AddListener(zuEvent<int>::Callback::Of<&Sum::On>(&now), EventTime::Immediate);
    event.AddListener(zuEvent<int>::Callback::Of<&Sum::On>(&post), EventTime::PostFrameUpdate);
    const auto frame = [&] {
        for (int v = 1; v <= 3; ++v) event.Invoke(v);
        // Flushes this one event directly, without going through the static flush.
        event.DoPendingPostFrameUpdateEvents();
    };
    // Two unmeasured rounds let the event's storage grow to its working size, so the measured one
    // should find room for its three values.
    frame();
    frame();
    EXPECT_EQ(AllocationsDuring(frame), 0u);
    // Each round adds 1 + 2 + 3 = 6, and 18 is the two warm-up rounds plus the measured one.
    EXPECT_EQ(post.total, 18);
}

// Records into shared state, so that a call through a destroyed target would still be seen.
class ListeningBehaviour : public engine::Behaviour {
public:
    // Being static, it outlives every instance and also carries over from test to test, so the
    // fixture empties it before each one.
    static inline std::vector<std::string> heard;
    void OnPlain() { heard.push_back("plain"); }
    void OnValue(int v) { heard.push_back("value" + std::to_string(v)); }
};

// Same role for a callback with no object behind it, which has no target that could be destroyed.
std::vector<std::string> g_freeHeard;
void FreeListener() {
    g_freeHeard.push_back("free");
}

class zuEventEngineTargetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ListeningBehaviour::heard.clear();
        g_freeHeard.clear();
    }
    // Gives every listener a game object of its own, so destroying one does not take another with
    // it.
    static ListeningBehaviour* MakeListener() {
        return engine::GameObject::Create("listener")->AddComponent<ListeningBehaviour>();
    }
    // Destruction is requested for the whole game object, and the step runs a frame to carry it
    // out. The pointer must not be dereferenced afterwards.
    void DestroyNow(engine::Behaviour* b) {
        engine::Destroy(b->gameObject());
        Step();
    }
};

// The destroyed behaviour never removes its four registrations, so delivery itself has to pass
// over them, both at once and in the flush. Two rounds show that the remaining listeners are heard
// again after the dead ones have been met.
TEST_F(zuEventEngineTargetTest, ListenersOfADestroyedBehaviourAreSkippedAndOthersStillHear) {
    zuEvent<> plain;
    zuEvent<int> valued;
    ListeningBehaviour* gone = MakeListener();
    for (EventTime time : {EventTime::Immediate, EventTime::PostFrameUpdate}) {
        plain.AddListener(zuEvent<>::Callback::Of<&ListeningBehaviour::OnPlain>(gone), time);
        valued.AddListener(zuEvent<int>::Callback::Of<&ListeningBehaviour::OnValue>(gone), time);
    }
    std::vector<std::string> log;
    Recorder object{"object", &log};
    plain.AddListener(zuEvent<>::Callback::Of<&Recorder::OnPlain>(&object), EventTime::Immediate);
    plain.AddListener(zuEvent<>::Callback::Of<&FreeListener>(), EventTime::PostFrameUpdate);
    DestroyNow(gone);

    for (int i = 0; i < 2; ++i) {
        plain.Invoke();
        valued.Invoke(1);
        zuEventBase::InvokePendingPostFrameUpdateEvents();
    }
    EXPECT_TRUE(ListeningBehaviour::heard.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"object", "object"}));
    EXPECT_EQ(g_freeHeard, (std::vector<std::string>{"free", "free"}));
}

// The component allocator hands a freed slot to the next component of the same size.
TEST_F(zuEventEngineTargetTest, ALaterBehaviourInAFreedSlotIsNotTakenForTheDestroyedOne) {
    zuEvent<int> event;
    ListeningBehaviour* first = MakeListener();
    // Left registered on purpose: the second behaviour may get the same address, and an address
    // alone could not tell the two apart.
    event.AddListener(zuEvent<int>::Callback::Of<&ListeningBehaviour::OnValue>(first), EventTime::Immediate);
    DestroyNow(first);
    ListeningBehaviour* second = MakeListener();
    const auto callback = zuEvent<int>::Callback::Of<&ListeningBehaviour::OnValue>(second);
    event.AddListener(callback, EventTime::Immediate);
    event.Invoke(1);
    // One entry and not two: the old registration must not call into the new behaviour.
    EXPECT_EQ(ListeningBehaviour::heard, (std::vector<std::string>{"value1"}));
    // The removal has to take the live registration even if the stale one has the same address and
    // method; were the stale one taken instead, the value 2 would still be heard.
    event.RemoveListener(callback, EventTime::Immediate);
    event.Invoke(2);
    EXPECT_EQ(ListeningBehaviour::heard, (std::vector<std::string>{"value1"}));
}

}  // namespace
