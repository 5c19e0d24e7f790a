// A phase of a machine's part held so that only its one enter function can change it: the compiler holds the rule.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

// Held is the phase's value (an enum, or an optional of one), or std::atomic of it where other threads read it. Key is
// a type of the owner's whose constructor is private to the phase's enter function: only that function can make the
// key enter() asks for, so no assignment, exchange or other function anywhere compiles.
//
//     void enterJob(JobPhase next);
//     struct JobKey;
//     EnterOnly<JobPhase, JobKey> job{JobPhase::Idle};
//     ...
//     struct Owner::JobKey {
//     private:
//         JobKey() {}
//         friend void Owner::enterJob(JobPhase);
//     };
template <typename Held, typename Key> class EnterOnly {
    template <typename T> struct ValueOf {
        using type = T;
    };
    template <typename T> struct ValueOf<std::atomic<T>> {
        using type = T;
    };

public:
    using Value = typename ValueOf<Held>::type;

    explicit EnterOnly(Value first) : held(first) {}
    EnterOnly(const EnterOnly&) = delete;
    EnterOnly& operator=(const EnterOnly&) = delete;

    operator Value() const { return held; }
    // The value, where a conversion does not reach (an optional's own operations).
    Value now() const { return held; }

    // The one change, with the key only the phase's enter function makes; gives the value before.
    Value enter(Value next, const Key&)
    {
        if constexpr (std::is_same_v<Held, Value>)
            return std::exchange(held, next);
        else
            return held.exchange(next);
    }

private:
    Held held;
};
