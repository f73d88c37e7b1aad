/*
 * Keeps one index that selects either a class or, one past the last, all of them. Every change of
 * the class list or the index ends in Refresh, which rebuilds the names to write, so the two
 * agree. The class list is never empty, which lets the index and the modulo in Next go unchecked.
 */
#include "editor/ClassChoice.h"

#include <algorithm>

#include "sami/SamiMarkup.h"

namespace cw {

ClassChoice::ClassChoice() { Reset({}); }

void ClassChoice::Reset(std::vector<DocumentClass> classes) {
    classes_ = std::move(classes);
    if (classes_.empty()) classes_.push_back(DocumentClass{std::string(kDefaultClassName), "ko-KR"});
    chosen_ = 0;
    Refresh();
}

void ClassChoice::Update(std::vector<DocumentClass> classes) {
    const bool all = All();
    // Copied before Reset replaces the list, because the chosen class may come back at another
    // index.
    const std::string name = all ? std::string() : classes_[static_cast<std::size_t>(chosen_)].name;
    Reset(std::move(classes));
    if (all) {
        // With one class left, index 0 stays, as there is no choice of all; with three, all is
        // index 3.
        if (classes_.size() > 1) chosen_ = static_cast<int>(classes_.size());
    } else {
        const auto found = std::find_if(classes_.begin(), classes_.end(),
                                        [&](const DocumentClass& c) { return EqualsCaseBlind(c.name, name); });
        if (found != classes_.end()) chosen_ = static_cast<int>(found - classes_.begin());
    }
    Refresh();
}

int ClassChoice::ChoiceCount() const {
    const int classes = static_cast<int>(classes_.size());
    return classes > 1 ? classes + 1 : classes;
}

void ClassChoice::Choose(int index) {
    if (index < 0 || index >= ChoiceCount()) return;
    chosen_ = index;
    Refresh();
}

void ClassChoice::Next() { Choose((chosen_ + 1) % ChoiceCount()); }

std::string ClassChoice::PreviewClass() const {
    if (All() || classes_.size() < 2) return {};
    return classes_[static_cast<std::size_t>(chosen_)].name;
}

void ClassChoice::Refresh() {
    written_.clear();
    if (All()) {
        for (const DocumentClass& c : classes_) written_.push_back(c.name);
    } else {
        written_.push_back(classes_[static_cast<std::size_t>(chosen_)].name);
    }
}

}  // namespace cw
