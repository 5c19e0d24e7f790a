// A question a GRBL job asks the user (a refused line's hold, its tool change): each has a number of its own, stands
// while the phase of the job that asked it lasts, and passes with that phase (the host told, its box withdrawn
// unanswered), so that an answer acts only while its question stands.
#pragma once

#include <functional>
#include <optional>

#include "enteronly.h"
#include "grblprotocol.h"

class Controller;

class GrblJobQuestions : public GrblProtocol {
public:
    // Whose question it is: the hold of a refused line, or the tool change.
    enum class Kind { Held, Tool };

    struct Needs {
        // Its host is told, and the dialogs name it.
        Controller& self;
        // A question of the kind stands in the job's phase now.
        std::function<bool(Kind)> stands;
    };

    explicit GrblJobQuestions(Needs needs);

    // A new question of that kind, told to the user with its number (tell); one still standing has passed already.
    void ask(Kind kind, const std::function<void(int number)>& tell);
    // The kind of the question asked and not passed; none.
    std::optional<Kind> asked() const;
    // The job asks this question now.
    bool asks(int number) const;
    // Where the job's phase changes: a question whose phase has ended has passed, and the host is told.
    void settle();

private:
    struct Question {
        int number = 0;
        Kind kind = Kind::Held;
    };
    // The one place where the question asked changes; it tells nothing.
    void enter(std::optional<Question> next);
    bool standsNow() const;

    Needs needs;
    struct QuestionKey {
    private:
        QuestionKey() {}
        friend void GrblJobQuestions::enter(std::optional<Question>);
    };
    EnterOnly<std::optional<Question>, QuestionKey> question{std::nullopt};
    // How many this controller has asked: each has a number of its own.
    int questionsAsked = 0;
};
