#pragma once

#include "Core/View/Guide/GuideType.h"
#include "Core/View/Guide/IGuideBehavior.h"

#include <memory>

namespace bb {

// A guide that keeps the data of the trigger that started it. Guides are
// shared-owned by the tutorial manager, so their delayed and click callbacks
// hold weak references and do nothing once it has been released.
class BaseGuideBehavior : public IGuideBehavior, public std::enable_shared_from_this<BaseGuideBehavior> {
public:
    void StartGuide(const GuideViewData& data) override { guideViewData = data; }
    void EndGuide() override {}

    const GuideViewData& Data() const { return guideViewData; }

protected:
    // Whether the saved record lists the guide as finished.
    static bool IsFinished(GuideType type);
    static void MarkFinished(GuideType type);
    // Raises OpenGuideView with the stored data.
    void OpenGuideView() const;
    // Raises CloseGuideView with the stored data.
    void CloseGuideView() const;

    GuideViewData guideViewData;
};

} // namespace bb
