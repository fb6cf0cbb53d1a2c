#pragma once

#include "Core/View/UI/MainView/MainViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Image;
class Node;
class RectTransform;
} // namespace engine

namespace bb {

class BlockView;
class BoardData;
// The board screen: the 9 x 10 board, the panel of drawn cards that the
// player drags onto it, the draw button with its price, the start button,
// the coin counter, the sword attack label with its change pop-up and the
// level label. It holds no rules: pointer input becomes calls of the board,
// block, draw and sword managers, and the screen redraws from their events.
//
// The board's cells are covers: a cell image shows where the board is not
// part of the current layout and is hidden over the layout's cells, except
// while it highlights where a dragged block would land.
class MainView : public ViewBase {
public:
    using Cell = std::pair<int32_t, int32_t>;

    static constexpr float kHighlightScale = 1.065f;
    static constexpr float kHighlightAlpha = 150.0f / 255.0f;
    // The dragged card sits this far (world units) above the finger.
    static constexpr float kDragLift = 0.75f;
    static constexpr float kStartDelaySeconds = 0.75f;

    MainView();

    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent& coreEvent) override;

    void OnClickDrawCard();
    void OnClickStart();
    void OnDrag(engine::Node* card, int64_t id);
    void OnPointerUp(engine::Node* card, int64_t id);

    bool CheckInRange(glm::vec3 p) const;
    Cell GetBoardPos(glm::vec3 p) const;
    void HighLightBlock(int64_t id, Cell anchor);
    void CloseHighLightBlock();
    void MoveToBoard(engine::Node* card, int32_t x, int32_t y);
    void MoveToBlockPanel(engine::Node* card);

    void RefreshDrawPay();
    void RefreshAtkShow(bool onOpen, int32_t oldAtk);
    void RefreshLv();

    MainViewComponents* LoadComponents() const { return loadComponents.Get(); }
    // The cell image of column x, row y (null outside an opening).
    engine::Image* CellImage(int32_t x, int32_t y) const;
    // The card of a block, or null.
    engine::Node* Card(int64_t id) const;
    std::size_t CardCount() const { return blockDic.size(); }
    glm::vec2 BlockSize() const { return blockSize; }
    glm::vec3 StPos() const { return stPos; }
    bool IsStart() const { return isStart; }
    // The world centre of a board cell.
    glm::vec3 CellWorldPosition(int32_t x, int32_t y) const;

private:
    // The canvas's local x scale: board and drag maths read world units as
    // canvas units times this.
    float CanvasScale() const;
    glm::vec3 CellLocalPosition(int32_t x, int32_t y) const;
    // Where the anchor cell of a card's block lies (world).
    glm::vec3 CardOrigin(engine::Node& card) const;
    void BuildCells(const std::shared_ptr<BoardData>& boardData);
    // A card for the block from the pool, named after its template, with
    // its drag and drop listeners; null when the template is missing.
    engine::Node* MakeCard(int64_t id, int32_t typeId);
    void ReturnCard(engine::Node* card);
    void ResetCell(engine::Image& cell, bool shown) const;
    void SendDrawCardReport() const;
    void StartBattle();
    void ShowGuid();

    engine::Ref<MainViewComponents> loadComponents;
    std::vector<std::vector<engine::Ref<engine::Image>>> board;
    glm::vec2 boardSize{0.0f};
    glm::vec2 blockSize{0.0f};
    engine::Ref<engine::RectTransform> canvasRect;
    std::map<int64_t, engine::Ref<BlockView>> blockDic;
    bool isStart = false;
    glm::vec3 stPos{0.0f};
};

} // namespace bb
