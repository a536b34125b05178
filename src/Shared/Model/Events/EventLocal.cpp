/*
 * Stores one event's local progress through the preference helpers of its base, with one cached
 * record per event id. A submission takes its id from BeginSubmission and gives it back to
 * EndSubmission once answered; until then each further attempt gets the same id.
 */
#include "Shared/Model/Events/EventLocal.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

RecordCache<EventLocal>& eventLocalsByEventId() {
    static RecordCache<EventLocal> cache;
    return cache;
}

// Unique enough that two devices of one player never send the same id; drawn outside the
// shared generator so that submissions do not change the deals.
std::string NewSubmissionId() {
    static std::random_device device;
    const auto high = static_cast<unsigned long long>(device()) << 32 | device();
    const auto low = static_cast<unsigned long long>(device()) << 32 | device();
    // Two 64-bit halves of 16 hex digits each, plus the terminating zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", high, low);
    return text;
}

}  // namespace

EventLocal& EventLocal::FindOrInitializeByEventId(const std::string& eventId) {
    return eventLocalsByEventId().FindOrInitialize(eventId, [](const std::string& id) {
        return std::make_unique<EventLocal>(id);
    });
}

// Changes memory only; the caller has to call Save to keep the value.
void EventLocal::SetUnsubmittedScore(int score) { unsubmittedScore_ = std::max(0, score); }

std::string EventLocal::BeginSubmission() {
    if (submissionId_.empty()) {
        submissionId_ = NewSubmissionId();
        Save();
    }
    return submissionId_;
}

void EventLocal::EndSubmission(const std::string& submissionId) {
    // An answer to another submission must not clear the id that is still pending.
    if (submissionId_ != submissionId) return;
    submissionId_.clear();
    Save();
}

void EventLocal::Save() {
    SetPrefInt(UNSUBMITTED_SCORE_PREF, unsubmittedScore_);
    SetPrefBool(INTRO_SHOWN_PREF, introShown);
    SetPrefString(SUBMISSION_ID_PREF, submissionId_);
    ModelBase::Save();
}

void EventLocal::Load() {
    // A negative stored value is read as 0, which keeps the setter's rule.
    unsubmittedScore_ = std::max(0, GetPrefInt(UNSUBMITTED_SCORE_PREF, 0));
    introShown = GetPrefBool(INTRO_SHOWN_PREF, false);
    submissionId_ = GetPrefString(SUBMISSION_ID_PREF, "");
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
