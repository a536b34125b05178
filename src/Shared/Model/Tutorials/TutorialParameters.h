#pragma once
// What a trigger tells the tutorial rules about its moment. The base carries nothing.
namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class TutorialParameters {
public:
    virtual ~TutorialParameters() = default;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
