/*
 * Fills one row of the ranking from a ranked score and touches only what differs from the last
 * fill. FindParts has to run before anything else and is called from the fill itself too, since a
 * row may be filled before it wakes. The three shown values remember the last fill; the avatar is
 * judged by its own state instead. ResetHolder undoes what a climb did to the holder, using the
 * pose FindParts recorded.
 */
#include "Main/View/HighscorePopup/HighscoreEntryView.h"

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/RichText.h"
#include "Main/View/Shared/AvatarView.h"
#include "Main/View/Shared/UserAvatarView.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
// A name longer than this is cut: a row has room for a name, not a message.
constexpr std::size_t MAX_NAME_BYTES = 64;
}  // namespace

void HighscoreEntryView::FindParts() {
    if (partsFound_) return;
    // Set before the search, so a row with a missing part is not searched again on each fill; its
    // references simply stay empty.
    partsFound_ = true;
    holderChild_ = RequirePart(*this, Parts::HOLDER);
    Engine::GameObject* holder = holderChild_.Get();
    if (!holder) return;
    // The rest pose is read at the first search, before a climb has grown the holder; ResetHolder
    // goes back to it.
    holderRestPosition_ = holder->GetTransform().LocalPosition();
    holderRestScale_ = holder->GetTransform().LocalScale();
    nameText_ = RequirePart<Engine::TextLabel>(*this, *holder, Parts::NAME);
    rankChild_ = RequirePart(*this, *holder, {Parts::CONTENT, Parts::RANK});
    rankNumberText_ = RequirePart<Engine::TextLabel>(*this, *holder, {Parts::CONTENT, Parts::RANK, Parts::RANK_NUMBER});
    if (auto* avatar = RequirePart<Shared::AvatarView>(*this, *holder, {Parts::CONTENT, Parts::AVATAR}))
        avatarChild_ = &avatar->GetGameObject();
    giftChild_ = RequirePart(*this, *holder, {Parts::CONTENT, Parts::GIFT});
    goalNumberText_ = RequirePart<Engine::TextLabel>(*this, *holder, {Parts::CONTENT, Parts::GOAL, Parts::GOAL_NUMBER});
}

// Control characters go first, then the length is cut, and the markup is escaped last: the limit
// thus counts the typed bytes, and the cut cannot split an escape.
std::string HighscoreEntryView::DisplayName(const std::string& typed) {
    std::string kept;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since a plain char may be negative and would then count as below
        // 0x20, losing every byte of a letter outside ASCII.
        if (byte < 0x20 || byte == 0x7F) continue;
        kept += c;
    }
    // With 63 plain letters and then "é" the name has 65 bytes. Byte 64 is the second half of "é",
    // so the cut steps back to 63 and drops the letter whole.
    if (kept.size() > MAX_NAME_BYTES) {
        std::size_t cut = MAX_NAME_BYTES;
        // Never in the middle of a letter.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
        kept.resize(cut);
    }
    return Engine::EscapeRichText(kept);
}

void HighscoreEntryView::InitializeByRankedEventGroupScore(
    const ::Tavorin::Tessaro::Shared::Model::Events::RankedEventGroupScore& ranked) {
    FindParts();
    // Without a score the row keeps whatever it showed before.
    if (!ranked.eventGroupScore) return;
    using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
    const std::string& userId = ranked.eventGroupScore->userId;
    // An empty user id gets no profile: the row then reads as "Player" with the default avatar.
    const PublicProfile* profile = userId.empty() ? nullptr : &PublicProfile::FindOrInitialize(userId);
    // An empty shownTypedName_ differs from every name, so a row showing the translation looks it
    // up again on each fill.
    if (!profile || shownTypedName_ != profile->name()) {
        const std::string name = profile ? DisplayName(profile->name()) : std::string();
        if (auto* label = nameText_.Get())
            label->text = name.empty() ? ::Tavorin::Tessaro::Shared::Model::Localizations::L10n::GetString("Player") : name;
        if (profile && !name.empty())
            shownTypedName_ = profile->name();
        else
            shownTypedName_.reset();
    }
    // The player's own avatar as the player last chose it; the others' as the cloud has them.
    auto* avatar = avatarChild_ ? avatarChild_->GetComponent<Shared::AvatarView>() : nullptr;
    if (auto* own = dynamic_cast<Shared::UserAvatarView*>(avatar)) {
        own->Show();
    } else if (avatar) {
        const int avatarId = profile ? profile->avatarId() : PublicProfile::AVATAR_ID_DEFAULT;
        // A kept row that shows this avatar already keeps its copy: making the avatar anew for
        // every row of every opening was a tenth of the opening. The social picture is always
        // asked again, as its social id may have come meanwhile.
        const bool shown = avatar->shownAvatarId() == avatarId && avatarId != PublicProfile::FACEBOOK_AVATAR_ID &&
                           avatar->GetGameObject().ChildCount() == 1;
        if (!shown && profile)
            avatar->InitializeFromPublicProfile(*profile);
        else if (!shown)
            avatar->SetAvatarId(PublicProfile::AVATAR_ID_DEFAULT, {});
    }
    const int rank = ranked.rank;
    // The badge and the gift marker depend on the rank alone, so they share its check.
    if (shownRank_ != rank) {
        if (auto* label = rankNumberText_.Get()) label->text = std::to_string(rank);
        ShowOnly(rankChild_.Get(), rank >= 1 && rank <= 3 ? std::to_string(rank) : std::string());
        // Rank 2 gives marker "2", rank 7 gives "4-10", and rank 11 gives an empty name, which
        // matches no marker and hides them all.
        const std::string gift =
            rank >= 1 && rank <= 3 ? std::to_string(rank) : rank >= 4 && rank <= 10 ? Parts::GIFT_4_TO_10 : "";
        ShowOnly(giftChild_.Get(), gift);
        shownRank_ = rank;
    }
    const int score = ranked.eventGroupScore->score;
    if (shownScore_ != score) {
        if (auto* label = goalNumberText_.Get()) label->text = std::to_string(score);
        shownScore_ = score;
    }
}

void HighscoreEntryView::ShowOnly(Engine::GameObject* parent, const std::string& shownName) {
    if (!parent) return;
    for (Engine::GameObject* child : parent->Children()) {
        // The number lies among the badges but is no badge: it stays on for every rank.
        if (child->Name() == Parts::RANK_NUMBER) continue;
        child->SetActive(child->Name() == shownName);
    }
}

void HighscoreEntryView::ResetHolder() {
    // A row that has not woken yet has no rest pose recorded, and without one it would be moved to
    // the origin.
    FindParts();
    if (auto* holder = holderChild_.Get()) {
        holder->GetTransform().SetLocalPosition(holderRestPosition_);
        holder->GetTransform().SetLocalScale(holderRestScale_);
    }
}

// The popup stacks its rows by this value; a row without a rectangle counts as 0 and takes up no
// room.
float HighscoreEntryView::height() const {
    const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    return rect ? rect->sizeDelta.y : 0.0f;
}

// Reads the badge's own switch, so the answer does not depend on whether the row itself is awake.
bool HighscoreEntryView::BadgeShown(const std::string& name) const {
    const auto* badge = rankChild_ ? rankChild_->FindChild(name) : nullptr;
    return badge && badge->ActiveSelf();
}

bool HighscoreEntryView::GiftMarkerShown(const std::string& name) const {
    const auto* marker = giftChild_ ? giftChild_->FindChild(name) : nullptr;
    return marker && marker->ActiveSelf();
}

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
