// A GRBL job's questions to the user: asked with a number, passed with the phase that asked them.
#include "grbljobquestions.h"

#include <utility>

#include "controller.h"
#include "controllerhost.h"

GrblJobQuestions::GrblJobQuestions(Needs needs) : needs(std::move(needs)) {}

void GrblJobQuestions::enter(std::optional<Question> next) { question.enter(next, {}); }

std::optional<GrblJobQuestions::Kind> GrblJobQuestions::asked() const
{
    if (!question.now())
        return std::nullopt;
    return question.now()->kind;
}

bool GrblJobQuestions::standsNow() const { return question.now() && needs.stands(question.now()->kind); }

void GrblJobQuestions::settle()
{
    if (!question.now() || standsNow())
        return;
    const int passed = question.now()->number;
    enter(std::nullopt);
    if (ControllerHost* host = needs.self.getHost())
        host->questionPassed(&needs.self, passed);
}

void GrblJobQuestions::ask(Kind kind, const std::function<void(int number)>& tell)
{
    // One question at a time: one still standing has passed with the phase that asked it already.
    enter(Question{questionsAsked + 1, kind});
    questionsAsked = question.now()->number;
    tell(question.now()->number);
}

bool GrblJobQuestions::asks(int number) const
{
    return question.now() && question.now()->number == number && standsNow();
}
