/*
 * Fills a board rectangle with a 9 by 10 grid of pooled blocks and adds one more block that
 * follows the pointer. Opening takes the copies and hooks the drag listeners. Dragging logs
 * whether the block is over the board, and releasing logs its cell. Closing removes the listener
 * and returns the copies to the pool.
 */
#include "Core/View/UI/GrowingView/GrowingView.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/UI/GrowingView/GrowingViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {
namespace {

constexpr const char* kBlock = "Block";

} // namespace

void GrowingView::OnInstall() {
    // The open and close events call the base class's Create and Close. OnUnInstall has to name
    // the same pairs to undo this.
    EventMgr::Instance().Register<&ViewBase::Create>(EEventType::OpenGrowingView, this);
    EventMgr::Instance().Register<&ViewBase::Close>(EEventType::CloseGrowingView, this);
}

void GrowingView::OnUnInstall() {
    EventMgr::Instance().Unregister<&ViewBase::Create>(EEventType::OpenGrowingView, this);
    EventMgr::Instance().Unregister<&ViewBase::Close>(EEventType::CloseGrowingView, this);
}

void GrowingView::BindComponents() {
    // The cast gives null when the template carries another components type, and the methods that
    // use the parts check for that.
    loadComponents = engine::Ref<GrowingViewComponents>(dynamic_cast<GrowingViewComponents*>(viewComponents.Get()));
    engine::Canvas* canvas = ViewMgr::Instance().UiCanvas();
    canvasRect = canvas != nullptr ? &canvas->Rect() : nullptr;
}

void GrowingView::UnbindComponents() {
    loadComponents = nullptr;
}

void GrowingView::OnOpen(CoreEvent&) {
    GrowingViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->Board.Get() : nullptr;
    if (boardRect == nullptr) {
        return;
    }
    const glm::vec2 size = boardRect->Size();
    // Cell size in the board's local units; a 900 by 1000 board gives 100 by 100. GetBoardPos
    // divides by it, so the view must have opened first.
    blockSize = size / glm::vec2(9.0f, 10.0f);
    engine::Node& boardNode = boardRect->GetNode();
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 10; ++j) {
            engine::Node* copy = GetObjInPool(kBlock);
            // An empty pool result leaves this cell out and the rest of the grid is still built.
            if (copy == nullptr) {
                continue;
            }
            copies.emplace_back(copy);
            copy->SetParent(&boardNode, false);
            // Centre of cell (i, j) measured from the middle of the board. With a width of 900,
            // column 0 lies at 50 - 450 = -400 and column 8 at 850 - 450 = 400.
            copy->SetLocalPosition({size.x / 9.0f * static_cast<float>(2 * i + 1) * 0.5f - size.x * 0.5f,
                                    size.y / 10.0f * static_cast<float>(2 * j + 1) * 0.5f - size.y * 0.5f, 0.0f});
            copy->SetLocalScale(glm::vec3(1.0f));
            // Stores the world position, so it is read after the parent, local position and scale
            // are set.
            board[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = copy->Position();
        }
    }
    // One copy beyond the grid, placed at the board's centre, serves as the draggable block. It
    // joins the same list so that closing returns it as well.
    engine::Node* block = GetObjInPool(kBlock);
    if (block == nullptr) {
        return;
    }
    copies.emplace_back(block);
    block->SetParent(&boardNode, false);
    block->SetLocalPosition(glm::vec3(0.0f));
    block->SetLocalScale(glm::vec3(1.0f));
    dragBlock = block;
    if (ClickListener* listener = ClickListener::Get(block, false, true, 0.1f)) {
        // The callbacks hold the node through a reference, and both handlers accept the null it
        // yields once the node is gone.
        const engine::Ref<engine::Node> ref(block);
        listener->AddDragListener([this, ref] { OnDrag(ref.Get()); });
        listener->AddPointerUpListener([this, ref] { OnPointerUp(ref.Get()); });
    }
}

void GrowingView::OnDrag(engine::Node* obj) {
    engine::RectTransform* canvas = canvasRect.Get();
    if (obj == nullptr || canvas == nullptr) {
        return;
    }
    // The pointer is converted through the canvas rectangle before it is used as a world position.
    obj->SetPosition(MoveComponent::ScreenPointToUIPoint(*canvas, engine::Input::PointerPosition()));
    engine::Log::Info(CheckInRange(obj->Position()) ? "在范围内" : "不在范围内");
}

bool GrowingView::CheckInRange(glm::vec3 p) const {
    GrowingViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->Board.Get() : nullptr;
    if (boardRect == nullptr) {
        return false;
    }
    const glm::vec3 centre = boardRect->GetNode().Position();
    // Size is in local units, so the canvas scale turns it into world units: a width of 900 gives
    // a half width of 900 * 0.01 * 0.5 = 4.5. Points on the border count as inside.
    const glm::vec2 half = boardRect->Size() * kCanvasScale * 0.5f;
    return centre.x - half.x <= p.x && p.x <= centre.x + half.x && centre.y - half.y <= p.y && p.y <= centre.y + half.y;
}

std::pair<int32_t, int32_t> GrowingView::GetBoardPos(glm::vec3 p) const {
    GrowingViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->Board.Get() : nullptr;
    if (boardRect == nullptr) {
        return {0, 0};
    }
    const glm::vec3 centre = boardRect->GetNode().Position();
    const glm::vec2 size = boardRect->Size();
    // Distance from the lower left corner divided by the world size of a cell. With 100-unit
    // cells, a point 2.5 to the right of the corner gives 2.5 / 1 and so column 2. The result is
    // not clamped to the grid.
    return {TruncToInt((p.x - (centre.x - size.x * kCanvasScale * 0.5f)) / (blockSize.x * kCanvasScale)),
            TruncToInt((p.y - (centre.y - size.y * kCanvasScale * 0.5f)) / (blockSize.y * kCanvasScale))};
}

void GrowingView::OnPointerUp(engine::Node* obj) {
    if (obj == nullptr) {
        return;
    }
    // The block stays where it was released; it does not snap to the cell.
    const auto [column, row] = GetBoardPos(obj->Position());
    engine::Log::Info(std::to_string(column) + " " + std::to_string(row));
}

// The copies go back, so opening the view again does not pile up a second board.
void GrowingView::OnClose(CoreEvent&) {
    ReturnCopies();
}

void GrowingView::ReturnCopies() {
    // Done while dragBlock still refers to the node, before that node goes back to the pool.
    ClickListener::RemoveListener(dragBlock.Get());
    for (const engine::Ref<engine::Node>& ref : copies) {
        if (engine::Node* copy = ref.Get()) {
            ReturnObjToPool(copy, kBlock);
        }
    }
    // Emptied after the loop, so a second call has no copies to return.
    copies.clear();
    dragBlock = nullptr;
}

} // namespace bb
