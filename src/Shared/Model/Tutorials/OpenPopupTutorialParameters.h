#pragma once
// The popup that has just finished opening, by its name ("PlayPopup").
#include <string>

#include "Shared/Model/Tutorials/TutorialParameters.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class OpenPopupTutorialParameters final : public TutorialParameters {
public:
    explicit OpenPopupTutorialParameters(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
