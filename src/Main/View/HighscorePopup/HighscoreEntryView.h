#pragma once
// One row of the competition's ranking: the member's name, rank (with a badge on the podium),
// avatar (the player's own row keeps its own up to date), the rank gift's marker and the orbs
// collected. HOLDER carries everything visible, so the ranking's climb grows it in place while
// it moves the row's slot.
#include <optional>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Shared/Model/Events/RankedEventGroupScore.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

class HighscoreEntryView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // Under HOLDER: NAME; CONTENT with RANK (badges "1" to "3" and RANK_NUMBER), AVATAR (an
    // AvatarView; a UserAvatarView in the player's row), GIFT
    // (markers "1" to "3" and GIFT_4_TO_10) and GOAL with GOAL_NUMBER.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* NAME = "Name";
        static constexpr const char* CONTENT = "HighscoreListContent";
        static constexpr const char* RANK = "Rank";
        static constexpr const char* RANK_NUMBER = "RankNumber";
        static constexpr const char* AVATAR = "Avatar";
        static constexpr const char* GIFT = "Gift";
        static constexpr const char* GIFT_4_TO_10 = "4-10";
        static constexpr const char* GOAL = "Goal";
        static constexpr const char* GOAL_NUMBER = "GoalNumber";
    };

    // A name from the cloud is shown as typed: markup is escaped, control characters and line
    // breaks are dropped, and an empty name reads as the translation of "Player".
    void InitializeByRankedEventGroupScore(const Tessaro::Shared::Model::Events::RankedEventGroupScore& ranked);

    // The row's slot height, from its rectangle.
    float height() const;
    Engine::GameObject* holderChild() const { return holderChild_.Get(); }
    // HOLDER back in its place at its own size, as a climb cut short may leave it grown.
    void ResetHolder();
    Engine::TextLabel* nameText() const { return nameText_.Get(); }
    Engine::TextLabel* rankNumberText() const { return rankNumberText_.Get(); }
    Engine::TextLabel* goalNumberText() const { return goalNumberText_.Get(); }
    // The avatar's object, with its AvatarView.
    Engine::GameObject* avatarChild() const { return avatarChild_.Get(); }
    // Whether the badge or gift marker of that name is shown.
    bool BadgeShown(const std::string& name) const;
    bool GiftMarkerShown(const std::string& name) const;

    // The shown form of a name typed by another player.
    static std::string DisplayName(const std::string& typed);

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();
    static void ShowOnly(Engine::GameObject* parent, const std::string& shownName);

    bool partsFound_ = false;
    // What the row was last filled with: a kept row filled again for a member whose name, rank
    // and orbs have not changed, most rows of a ranking opened again, leaves its labels, badges
    // and gift markers as they are. The name only when it was shown as typed (an empty one
    // shows the translation of "Player", which follows the language).
    std::optional<std::string> shownTypedName_;
    std::optional<int> shownRank_;
    std::optional<int> shownScore_;
    Engine::Ref<Engine::GameObject> holderChild_;
    Engine::Vector3 holderRestPosition_{};
    Engine::Vector3 holderRestScale_ = Engine::Vector3::One();
    Engine::Ref<Engine::TextLabel> nameText_;
    Engine::Ref<Engine::GameObject> rankChild_;
    Engine::Ref<Engine::TextLabel> rankNumberText_;
    Engine::Ref<Engine::GameObject> avatarChild_;
    Engine::Ref<Engine::GameObject> giftChild_;
    Engine::Ref<Engine::TextLabel> goalNumberText_;
};

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
