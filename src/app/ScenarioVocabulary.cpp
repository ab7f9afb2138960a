/*
 * Keeps the verbs and expectations a scenario line may use and finds them by exact word. Both add
 * overloads throw before storing anything if the handler is empty or the word is already in their
 * list, so a lookup has at most one match. A lookup scans from the oldest entry and returns a
 * pointer into the deque, or null for an unknown word.
 */
#include "app/ScenarioVocabulary.hpp"

#include <algorithm>
#include <stdexcept>

namespace rh {

namespace {

template <class Entry, class Word>
const Entry* find_entry(const std::deque<Entry>& entries, Word word_of, std::string_view word) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return word_of(e) == word; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

void ScenarioVocabulary::add(ScenarioVerb verb) {
    if (!verb.run) throw std::logic_error("scenario verb without a handler: " + verb.word);
    if (this->verb(verb.word) != nullptr) throw std::logic_error("scenario verb declared twice: " + verb.word);
    verbs_.push_back(std::move(verb));
}

void ScenarioVocabulary::add(ScenarioExpectation expectation) {
    if (!expectation.check) throw std::logic_error("scenario expectation without a handler: " + expectation.kind);
    // Verbs and expectations are checked against separate lists, so "scene" can be one of each.
    if (this->expectation(expectation.kind) != nullptr) {
        throw std::logic_error("scenario expectation declared twice: " + expectation.kind);
    }
    expectations_.push_back(std::move(expectation));
}

const ScenarioVerb* ScenarioVocabulary::verb(std::string_view word) const {
    return find_entry(
        verbs_, [](const ScenarioVerb& v) -> std::string_view { return v.word; }, word);
}

const ScenarioExpectation* ScenarioVocabulary::expectation(std::string_view kind) const {
    return find_entry(
        expectations_, [](const ScenarioExpectation& e) -> std::string_view { return e.kind; }, kind);
}

}  // namespace rh
