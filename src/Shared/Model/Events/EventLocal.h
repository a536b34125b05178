#pragma once
// What this device keeps of one event: whether its intro was shown, the orbs won but not yet
// accepted by the server, and the id of a submission whose answer has not come yet.
#include <string>
#include <string_view>

#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class EventLocal final : public ModelBase {
public:
    static constexpr std::string_view UNSUBMITTED_SCORE_PREF = "unsubmittedScore";
    static constexpr std::string_view INTRO_SHOWN_PREF = "introShown";
    static constexpr std::string_view SUBMISSION_ID_PREF = "submissionId";

    // The cached record, or a new one loaded from the store.
    static EventLocal& FindOrInitializeByEventId(const std::string& eventId);

    const std::string& eventId() const { return *storageId(); }

    int unsubmittedScore() const { return unsubmittedScore_; }
    // Never below 0: two answers can never take the same orbs away twice.
    void SetUnsubmittedScore(int score);
    bool introShown = false;
    bool showIntro() const { return !introShown; }

    // The id to send with a score submission: the one still waiting for an answer, or a new
    // one (stored at once, so it survives a stop before the answer).
    std::string BeginSubmission();
    // The server has answered the submission of that id.
    void EndSubmission(const std::string& submissionId);
    const std::string& pendingSubmissionId() const { return submissionId_; }

    void Save() override;
    void Load() override;

    explicit EventLocal(std::string eventId) : ModelBase(std::move(eventId)) {}

private:
    int unsubmittedScore_ = 0;
    std::string submissionId_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
