// The view framework: installing, opening and closing views by their bus
// events, the waiting copy and its timed release, failed opens, and the
// pointer listener of every button.
#include "Core/View/UI/GrowingView/GrowingView.h"
#include "Core/View/UI/GuideView/GuideView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Core/View/UI/PrivacyView/PrivacyView.h"
#include "Core/View/UI/SwordView/SwordView.h"
#include "Core/View/UI/TipView/TipView.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Ui/Image.h"
#include "support/ViewFixture.h"

#include <gmock/gmock.h>

namespace bb {
namespace {

using ::testing::ElementsAre;

// Drives views through the bus as the game does, mostly with the sword view, and looks at the
// lists, layers and pools behind them.
class ViewFramework : public test::ViewTest {
protected:
    static engine::Node* LowLayer() { return &ViewMgr::Instance().GetLayerRoot(ViewLayerType::Low)->GetNode(); }
    // The view's node in the scene, or null while it holds no components, that is before its first
    // open, after a failed one and after its release.
    static engine::Node* Copy(const ViewBase& view) {
        ViewComponents* components = view.GetViewComponents();
        return components != nullptr ? &components->GetNode() : nullptr;
    }
    static void OpenSword(int32_t board) { EventMgr::Instance().Dispatch(EEventType::OpenSwordView, board); }
    static void CloseSword() { EventMgr::Instance().Dispatch(EEventType::CloseSwordView); }
};

// The order of the names is the order of installation, and each open event has exactly one
// handler, so no view was installed twice.
TEST_F(ViewFramework, InstallsTheNineViewsOnceInTheirOrderEachListeningForItsOpenAndCloseEvents) {
    std::vector<std::string> names;
    for (const auto& view : ViewMgr::Instance().AllViews()) {
        names.push_back(view->GetTemplatePath());
    }
    EXPECT_THAT(names, ElementsAre("LoadingView", "MainView", "BattleView", "SettlementView", "GrowingView", "TipView",
                                   "SwordView", "GuideView", "PrivacyView"));
    for (EEventType open : {EEventType::OpenLoadingView, EEventType::OpenMainUI, EEventType::OpenBattleView,
                            EEventType::OpenSettlementView, EEventType::OpenGrowingView, EEventType::OpenTipView,
                            EEventType::OpenSwordView, EEventType::OpenGuideView, EEventType::OpenPrevacyView}) {
        EXPECT_EQ(EventMgr::Instance().HandlerCount(open), 1) << EEventTypeName(open);
    }
    // The loading view's progress and the battle display's defence hint share 40010.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::ChangeProValue), 2);

    // Releasing the manager must take the views' handlers off the bus, or events would reach views
    // that are gone.
    ViewMgr::Instance().Release();
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::OpenMainUI), 0);
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::ChangeProValue), 0);
}

TEST_F(ViewFramework, AnOpenEventShowsTheViewInItsLayerAboveTheOthersAndSetsCurUi) {
    OpenMainUI();
    OpenSword(1);
    auto& main = View<MainView>();
    auto& sword = View<SwordView>();
    // Fatal on failure, because the copies are dereferenced below.
    ASSERT_NE(Copy(main), nullptr);
    ASSERT_NE(Copy(sword), nullptr);
    EXPECT_TRUE(main.IsOnShow() && sword.IsOnShow());
    EXPECT_EQ(Copy(main)->Parent(), LowLayer());
    // Later siblings draw over earlier ones, so the last index is the top.
    EXPECT_EQ(Copy(sword)->SiblingIndex(), LowLayer()->ChildCount() - 1) << "the latest opened draws on top";
    EXPECT_EQ(Copy(main)->GetComponent<engine::RectTransform>()->Size(), glm::vec2(1080.0f, 1920.0f))
        << "a view fills its layer";
    // The list keeps the order in which the views were opened.
    EXPECT_THAT(ViewMgr::Instance().OnShowViews(), ElementsAre(&main, &sword));
    EXPECT_EQ(FirebaseManager::Instance().curUI, "OpenSwordView");

    // A second open of a shown view changes only the name.
    OpenMainUI();
    EXPECT_EQ(FirebaseManager::Instance().curUI, "OpenMainUI");
    EXPECT_EQ(ViewMgr::Instance().OnShowViews().size(), 2u);
    // The sword is still the last sibling: opening the board again did not raise it.
    EXPECT_EQ(Copy(sword)->SiblingIndex(), LowLayer()->ChildCount() - 1);
}

// Follows one copy through its life: shown, hidden and waiting, shown again, waiting once more,
// and finally destroyed together with its pool.
TEST_F(ViewFramework, AClosedViewWaitsThenIsReleasedAndItsPoolsGoWithIt) {
    OpenSword(1);
    auto& sword = View<SwordView>();
    engine::Node* first = Copy(sword);
    // The raw pointer would dangle once the copy is destroyed; this reference reads as null
    // instead, which is what the last check on it needs.
    const engine::Ref<engine::Node> firstRef(first);
    CloseSword();
    EXPECT_FALSE(sword.IsOnShow());
    EXPECT_TRUE(sword.IsOnRelease());
    EXPECT_FALSE(first->ActiveSelf()) << "hidden while it waits";
    EXPECT_TRUE(ViewMgr::Instance().OnShowViews().empty());

    // Opened again within the stay time: the same copy, still bound.
    Idle(30);
    // One second after the close, well within the stay.
    OpenSword(2);
    EXPECT_EQ(Copy(sword), first);
    EXPECT_TRUE(first->ActiveSelf());
    // Reopening has to take the view off the waiting list, or a later tick would release it while
    // it is shown.
    EXPECT_FALSE(OnReleaseViewsMgr::Instance().ContainsViewBase(&sword));

    CloseSword();
    // The wait starts afresh with this close; the second spent waiting before does not count.
    Idle(2 * 30);
    EXPECT_EQ(Copy(sword), first) << "2 s after the close it still waits";
    // Now five seconds in all, clearly past the release.
    Idle(3 * 30);
    EXPECT_EQ(sword.GetViewComponents(), nullptr) << "released by the tick 3 whole seconds after the close";
    EXPECT_FALSE(sword.IsOnRelease());
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool("SwordView"), nullptr) << "its pool went with it";
    EXPECT_EQ(firstRef.Get(), nullptr) << "the copy is destroyed";

    OpenSword(1);
    EXPECT_NE(sword.GetViewComponents(), nullptr) << "a fresh copy";
    EXPECT_TRUE(sword.IsOnShow());
}

// The board and the growing screen both take block covers from one pool: the
// release of one view leaves the pool to the other, and the last one's
// release takes it down.
TEST_F(ViewFramework, APoolSharedByTwoViewsStaysUntilTheLastOfThemIsReleased) {
    OpenMainUI();
    EventMgr::Instance().Dispatch(EEventType::OpenGrowingView);
    const UIResPoolMgr& holders = *ViewMgr::Instance().GetUIResPoolMgr();
    // One holder for the board and one for the growing screen, both on the same pool.
    EXPECT_EQ(holders.Holders("Block"), 2);
    EventMgr::Instance().Dispatch(EEventType::CloseGrowingView);
    // Five seconds, enough for the growing screen's wait to end and its hold on the pool to be
    // given up.
    Idle(5 * 30);
    ASSERT_EQ(View<GrowingView>().GetViewComponents(), nullptr) << "the growing screen is released";
    const TemplatePool* pool = TemplatePoolMgr::Instance().FindPool("Block");
    ASSERT_NE(pool, nullptr) << "the board still holds covers from it";
    EXPECT_EQ(holders.Holders("Block"), 1);

    engine::LogCapture log;
    EventMgr::Instance().Dispatch(EEventType::CloseMainUI);
    EXPECT_FALSE(log.Contains("invalid object pool")) << "the board's covers go back into their pool";
    // The pool pointer is still good here: the closed board keeps its hold until it is released.
    // After the next wait the pool is gone and the pointer must not be used.
    EXPECT_FALSE(pool->IsOnUse());
    Idle(5 * 30);
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool("Block"), nullptr) << "the last holder takes it down";
    EXPECT_EQ(holders.Holders("Block"), 0);
}

TEST_F(ViewFramework, TheReleaseComesAtTheThirdWholeSecondAfterTheClose) {
    // Closed at 10.9 s of the wall clock (whole second 10): released by the tick at 13.0 s.
    wallMs = 10'000 - 0;
    // The clock reads the member, so assigning wallMs moves time without running frames, and the
    // ticks below are called by hand.
    engine::Time::SetWallClock([this] { return wallMs; });
    OpenSword(1);
    auto& sword = View<SwordView>();
    wallMs = 10'900;
    CloseSword();
    wallMs = 12'999;
    // 12.999 s counts as whole second 12, only 2 after the close at 10, so the view stays.
    OnReleaseViewsMgr::Instance().ReleaseByTick();
    EXPECT_TRUE(sword.IsOnRelease());
    wallMs = 13'000;
    // At 13.0 s the whole seconds differ by 3 and the view goes, although only 2.1 s have really
    // passed since the close.
    OnReleaseViewsMgr::Instance().ReleaseByTick();
    EXPECT_FALSE(sword.IsOnRelease());
    EXPECT_EQ(sword.GetViewComponents(), nullptr);
}

// Two different failures: the sword has no template at all, while the tip has one that loads but
// carries no component holder. Neither view may be left half open or waiting for release.
TEST_F(ViewFramework, AViewWhoseTemplateIsMissingOrHasNoComponentHolderIsNotOpened) {
    hiddenTemplates.insert("SwordView");
    extraTemplates["TipView"] = R"({"name": "TipView", "components": [{"type": "RectTransform"}]})";
    engine::LogCapture log;
    OpenSword(1);
    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("hello"));
    // The two logged texts say that the view's resource cannot be loaded and that its frame has no
    // ViewComponents attached.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "加载不到此view的资源!!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "此view的RectFrame没有挂载ViewComponents组件！！"), 1);
    for (const ViewBase* view :
         {static_cast<ViewBase*>(&View<SwordView>()), static_cast<ViewBase*>(&View<TipView>())}) {
        EXPECT_FALSE(view->IsOnShow());
        EXPECT_FALSE(view->IsOnRelease());
        EXPECT_EQ(view->GetViewComponents(), nullptr);
    }
    EXPECT_TRUE(ViewMgr::Instance().OnShowViews().empty());
    // The tip's copy was made before the missing holder was noticed, so it has to be handed back
    // to its pool.
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool("TipView")->IdleCount(), 1u) << "the useless copy went back";
    CloseSword();
    EventMgr::Instance().Dispatch(EEventType::CloseTipView);
    EXPECT_TRUE(OnReleaseViewsMgr::Instance().OnReleaseViews().empty()) << "a close of a view never shown is ignored";
}

// A view of its own kind, over a template of its own.
class ProbeComponents : public ViewComponents {};

// Counts the calls the base class makes to its hooks and keeps the events that get through, which
// makes the base's own rules visible. It borrows the tip view's open and close events.
class ProbeView : public ViewBase {
public:
    void OnInstall() override {
        EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenTipView, this);
        EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseTipView, this);
        // Registers the base's OnEvent rather than the hook, so the base can decide whether an
        // event is passed on.
        EventMgr::Instance().Register<&ViewBase::OnEvent>(EEventType::UnloadBlock, this);
    }
    // Must mirror OnInstall line for line; a handler left behind would point at a dead probe.
    void OnUnInstall() override {
        EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenTipView, this);
        EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseTipView, this);
        EventMgr::Instance().Unregister<&ViewBase::OnEvent>(EEventType::UnloadBlock, this);
    }
    void BindComponents() override { ++binds; }
    void UnbindComponents() override { ++unbinds; }
    void OnOpen(CoreEvent&) override {
        ++opens;
        // Raises an event the probe itself listens for while its opening is still running.
        EventMgr::Instance().Dispatch(EEventType::UnloadBlock, int64_t{1});
    }
    void OnRelease() override {}
    // Stores the event's number, so the test can tell by value which events were let through.
    void OnReciveEvent(CoreEvent& e) override { received.push_back(e.long1); }

    int binds = 0;
    int unbinds = 0;
    int opens = 0;
    std::vector<int64_t> received;
};

TEST_F(ViewFramework, OpenRunsOnceEventsFromItsOwnOpenDoNotReachItAndAClosedViewDropsThem) {
    // The type must be known by name before the template below is loaded, since the template
    // refers to it.
    engine::ComponentRegistry::Register<ProbeComponents>("ProbeComponents");
    extraTemplates["Probe"] =
        R"({"name": "Probe", "components": [{"type": "RectTransform"}, {"type": "ProbeComponents"}]})";
    // Takes the real tip view off the bus, so that the probe alone answers the tip events.
    ViewMgr::Instance().Find<TipView>()->OnUnInstall();
    ProbeView probe;
    // Names the template and gets the handlers registered; nothing else here installs the probe.
    probe.SetInstanceData("Probe");

    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("a"));
    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("b"));
    EXPECT_EQ(probe.opens, 1);
    EXPECT_TRUE(probe.received.empty()) << "raised by its own open";
    // Three events differ only in number: 1 is raised inside the opening, 2 while the view is
    // shown and 3 after the close. Only 2 may arrive.
    EventMgr::Instance().Dispatch(EEventType::UnloadBlock, int64_t{2});
    EventMgr::Instance().Dispatch(EEventType::CloseTipView);
    EventMgr::Instance().Dispatch(EEventType::UnloadBlock, int64_t{3});
    EXPECT_THAT(probe.received, ElementsAre(2));

    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("c"));
    EXPECT_EQ(probe.binds, 1) << "reopened while waiting: bound once";
    EventMgr::Instance().Dispatch(EEventType::CloseTipView);
    // Releases the waiting view at once instead of letting the seconds pass; this is the point
    // where it is unbound.
    OnReleaseViewsMgr::Instance().ReleaseAllView();
    EXPECT_EQ(probe.unbinds, 1);
    // The probe is a local object, so its handlers must be off the bus before it is destroyed.
    probe.OnUnInstall();
}

// Closing all views hides them but does not destroy them: the three move from the shown list to
// the one waiting for release.
TEST_F(ViewFramework, CloseAllViewClosesEveryShownViewAndEmptiesTheList) {
    OpenMainUI();
    OpenSword(1);
    EventMgr::Instance().Dispatch(EEventType::OpenPrevacyView);
    ASSERT_EQ(ViewMgr::Instance().OnShowViews().size(), 3u);
    ViewMgr::Instance().CloseAllView();
    EXPECT_TRUE(ViewMgr::Instance().OnShowViews().empty());
    for (const auto& view : ViewMgr::Instance().AllViews()) {
        EXPECT_FALSE(view->IsOnShow()) << view->GetTemplatePath();
    }
    EXPECT_EQ(OnReleaseViewsMgr::Instance().OnReleaseViews().size(), 3u);
}

// A click listener on a plain button at the canvas centre.
class Listener : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The box is 200 units wide and high and sits at the centre, so a pointer at the node's
        // screen point hits it.
        button = &MakeBox(&UiCanvas().GetNode(), "Button", glm::vec2(0.0f), glm::vec2(200.0f)).GetNode();
    }
    engine::Node* button = nullptr;
};

// The gap must be measured on a single clock. Mixing the real and the frame clock would let every
// click through when one runs ahead, or none when it lags.
TEST_F(Listener, AcceptsAClickOnlyAfterTheGapSinceTheLastOneHoweverFarApartTheClocksAre) {
    struct Case {
        double realAhead; // seconds the real clock is ahead of the frame clock
        int framesApart;
        int runs;
    };
    // Frames are 1/30 s: 1 frame apart is within the 0.1 s gap, 4 frames are
    // past it. In a window the real clock runs ahead of the frame clock after
    // a pause or a long frame; behind it by the time to the first click when
    // it counted from its first reading.
    for (const Case c :
         {Case{0.0, 1, 1}, Case{0.0, 4, 2}, Case{10.0, 1, 1}, Case{10.0, 4, 2}, Case{-5.0, 1, 1}, Case{-5.0, 4, 2}}) {
        // Takes its own copy of the offset, because the clock function may outlive this round's
        // case.
        engine::Time::SetRealClock([ahead = c.realAhead] { return engine::Time::TimeSinceStart() + ahead; });
        ClickListener* listener = ClickListener::Get(button, false, true, 0.1f);
        int runs = 0;
        const int id = listener->AddClickListener([&runs] { ++runs; });
        // More than six seconds, which separates this round from the clicks of the last.
        Idle(200);
        const glm::vec2 at = ScreenOf(*button);
        PointerFrame(at, true);
        PointerFrame(at, false);
        // The next press is itself a frame, so one idle frame fewer leaves exactly framesApart
        // frames from the release to that press.
        Idle(c.framesApart - 1);
        PointerFrame(at, true);
        PointerFrame(at, false);
        EXPECT_EQ(runs, c.runs) << c.framesApart << " frames apart, real clock " << c.realAhead << " s ahead";
        // The callback refers to this round's counter, so it has to go before the counter does.
        listener->RemoveClickListener(id);
    }
}

// Starts from a scale of 2, so the pressed size of 0.85 times gives 1.7 and a button wrongly reset
// to 1 would be noticed.
TEST_F(Listener, PressShrinksTheButtonAndReleaseBringsItBackEvenMidTween) {
    button->SetLocalScale(glm::vec3(2.0f));
    ClickListener::Get(button, true, true, 0.1f);
    const glm::vec2 at = ScreenOf(*button);
    PointerFrame(at, true);
    // A second held frame moves the shrinking on without finishing it, so the release below comes
    // mid-way.
    PointerFrame(at, true);
    EXPECT_LT(button->LocalScale().x, 2.0f);
    EXPECT_GT(button->LocalScale().x, 1.7f) << "the press is still under way";
    PointerFrame(at, false);
    Idle(5);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 2.0f);

    PointerFrame(at, true);
    Idle(5);
    // The second press again ends at 1.7. Had the unfinished size been taken as the button's own,
    // the shrinking would add up from press to press.
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.7f);
}

// A view that closes under a finger (the battle display when the
// settlement opens) hides its pressed button: no release reaches it.
TEST_F(Listener, AButtonHiddenWhilePressedComesBackAtItsOwnSize) {
    ClickListener::Get(button, true, true, 0.1f);
    const glm::vec2 at = ScreenOf(*button);
    PointerFrame(at, true);
    Idle(5);
    ASSERT_FLOAT_EQ(button->LocalScale().x, 0.85f);
    // Hidden while held at 0.85; the release in the next frame goes past it, so the size has to be
    // restored without one.
    button->SetActive(false);
    PointerFrame(at, false);
    button->SetActive(true);
    Idle(5);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
}

// The first callback removes the listener that is running it and puts a new one on the same
// button. The rest of the old list must be skipped, and the new callback must wait for the next
// click.
TEST_F(Listener, AListenerRemovedInsideItsOwnClickStopsAndAFreshOneWorksNextTime) {
    ClickListener* listener = ClickListener::Get(button, true, true, 0.1f);
    std::vector<std::string> calls;
    listener->AddClickListener([&] {
        calls.push_back("first");
        ClickListener::RemoveListener(button);
        ClickListener::Get(button, false, true, 0.1f)->AddClickListener([&] { calls.push_back("fresh"); });
    });
    listener->AddClickListener([&] { calls.push_back("second"); });
    Idle(10);
    Click(*button);
    // Lets the click gap pass, so that the second click is not dropped for coming too soon.
    Idle(10);
    Click(*button);
    // "second" is missing because its listener was removed before its turn, and "fresh" appears
    // once, from the second click.
    EXPECT_THAT(calls, ElementsAre("first", "fresh"));
}

} // namespace
} // namespace bb
