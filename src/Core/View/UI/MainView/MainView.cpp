/*
 * Runs the board screen: it lays out the cells, deals a card for each block and turns drags into
 * placements. Opening builds the cells and then the cards, which are kept by block id so that
 * later events can find them. A release asks BoardManager to place or unload a block, and the
 * events this raises come back through OnReciveEvent to move the cards. The hit tests depend on
 * the cell size and corner that BuildCells measures. Cells and cards are pool copies, handed back
 * on closing.
 */
#include "Core/View/UI/MainView/MainView.h"

#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/FireBase/AnalyticsEventText.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/Guide/GuideViewData.h"
#include "Core/View/UI/MainView/AtkShowAnim.h"
#include "Core/View/UI/MainView/BlockView.h"
#include "Core/View/UI/MainView/MainViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {
namespace {

constexpr const char* kCellTemplate = "Block";
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// OnInstall and OnUnInstall both walk this table, so the two stay in step. An event added here
// also needs a case in OnReciveEvent.
constexpr EEventType kBoardEvents[] = {EEventType::UnloadBlock, EEventType::loadBlock, EEventType::RemoveBlock,
                                       EEventType::UpdateBoard};

bool IsNotUseCell(const BoardData* boardData, int32_t x, int32_t y) {
    // A missing board, one without grids and coordinates off the grid all count as NotUse, so
    // callers can pass a null board or an unchecked cell.
    if (boardData == nullptr || !boardData->HasGrids() || !BoardData::InGrid(x, y)) {
        return true;
    }
    return (*boardData->boardState)[x][y] == BoardStateType::NotUse;
}

} // namespace

MainView::MainView() : boardSize(BoardData::kColumns, BoardData::kRows) {}

void MainView::OnInstall() {
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&ViewBase::Create>(EEventType::OpenMainUI, this);
    bus.Register<&ViewBase::Close>(EEventType::CloseMainUI, this);
    for (EEventType type : kBoardEvents) {
        bus.Register<&ViewBase::OnEvent>(type, this);
    }
}

void MainView::OnUnInstall() {
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&ViewBase::Create>(EEventType::OpenMainUI, this);
    bus.Unregister<&ViewBase::Close>(EEventType::CloseMainUI, this);
    for (EEventType type : kBoardEvents) {
        bus.Unregister<&ViewBase::OnEvent>(type, this);
    }
}

void MainView::BindComponents() {
    loadComponents = engine::Ref<MainViewComponents>(dynamic_cast<MainViewComponents*>(viewComponents.Get()));
    engine::Canvas* canvas = ViewMgr::Instance().UiCanvas();
    // May stay null; CanvasScale then falls back to a constant and OnDrag does nothing.
    canvasRect = canvas != nullptr ? &canvas->Rect() : nullptr;
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    if (ClickListener* start = ClickListener::Get(parts->startBtn.Get(), true, true, 0.1f)) {
        start->AddClickListener([this] { OnClickStart(); });
    }
    if (ClickListener* draw = ClickListener::Get(parts->drawCardBtn.Get(), true, true, 0.1f)) {
        draw->AddClickListener([this] { OnClickDrawCard(); });
    }
    if (CoinItem* coins = parts->coinItem.Get()) {
        coins->Init();
    }
}

void MainView::UnbindComponents() {
    if (MainViewComponents* parts = loadComponents.Get()) {
        // All of this needs the parts, so loadComponents is cleared last. It undoes the Init and
        // the two listeners of BindComponents.
        if (CoinItem* coins = parts->coinItem.Get()) {
            coins->Release();
        }
        ClickListener::RemoveListener(parts->startBtn.Get());
        ClickListener::RemoveListener(parts->drawCardBtn.Get());
    }
    loadComponents = nullptr;
}

// Gives the world size of one canvas unit. Rectangle sizes and card offsets are in local units and
// must be multiplied by it before they meet world positions.
float MainView::CanvasScale() const {
    engine::RectTransform* canvas = canvasRect.Get();
    return canvas != nullptr ? canvas->GetNode().LocalScale().x : engine::Canvas::kScale;
}

void MainView::OnOpen(CoreEvent& coreEvent) {
    // Arms the start button again; OnClickStart sets the flag and leaves it set.
    isStart = false;
    RefreshDrawPay();
    // The first argument suppresses the change pop-up, as nothing has changed yet on opening.
    RefreshAtkShow(true, 0);
    RefreshLv();
    const auto* boardData = coreEvent.object1.Get<std::shared_ptr<BoardData>>();
    // Without a board in the event the cells follow the user's stored board, while cards are dealt
    // just from a board the event carries.
    BuildCells(boardData != nullptr ? *boardData : UserDataController::GetBoardData());
    if (boardData != nullptr && *boardData) {
        for (const auto& [id, block] : *(*boardData)->allBlocks) {
            if (!block) {
                continue;
            }
            engine::Node* card = MakeCard(id, block->typeId);
            if (card == nullptr) {
                continue;
            }
            if (block->isUsed) {
                // Placed blocks return to their stored anchor cell; the others wait in the panel.
                MoveToBoard(card, block->pos.first, block->pos.second);
            } else {
                MoveToBlockPanel(card);
            }
        }
    }
    ShowGuid();
}

void MainView::BuildCells(const std::shared_ptr<BoardData>& boardData) {
    // Drops the references without returning the copies, so OnClose must have handed the previous
    // ones back before this runs again.
    board.clear();
    blockDic.clear();
    MainViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->board.Get() : nullptr;
    if (boardRect == nullptr) {
        return;
    }
    const glm::vec2 size = boardRect->Size();
    blockSize = size / boardSize;
    const float s = CanvasScale();
    const glm::vec3 centre = boardRect->GetNode().Position();
    // The board's lower left corner in world units. GetBoardPos measures from it, so a board that
    // moves or changes size needs the cells built again.
    stPos = glm::vec3(centre.x - size.x * s * 0.5f, centre.y - size.y * s * 0.5f, centre.z);
    board.resize(BoardData::kColumns);
    for (int32_t x = 0; x < BoardData::kColumns; ++x) {
        for (int32_t y = 0; y < BoardData::kRows; ++y) {
            engine::Node* copy = GetObjInPool(kCellTemplate);
            engine::Image* cell = copy != nullptr ? copy->GetComponent<engine::Image>() : nullptr;
            if (cell == nullptr) {
                // An empty reference keeps the later rows at their own index; CellImage returns
                // null for this one.
                board[static_cast<std::size_t>(x)].emplace_back();
                continue;
            }
            copy->SetParent(&boardRect->GetNode(), false);
            copy->SetLocalScale(glm::vec3(1.0f));
            copy->SetLocalPosition(CellLocalPosition(x, y));
            // The plain image is active on NotUse cells and hidden on usable ones, where
            // HighLightBlock switches it on.
            ResetCell(*cell, IsNotUseCell(boardData.get(), x, y));
            board[static_cast<std::size_t>(x)].emplace_back(cell);
        }
    }
}

// Centre of a cell relative to the middle of the board. With 100-unit cells and six columns,
// column 0 gives 50 - 300 = -250 and column 5 gives 550 - 300 = 250.
glm::vec3 MainView::CellLocalPosition(int32_t x, int32_t y) const {
    const glm::vec2 size = blockSize * boardSize;
    return {blockSize.x * static_cast<float>(2 * x + 1) * 0.5f - size.x * 0.5f,
            blockSize.y * static_cast<float>(2 * y + 1) * 0.5f - size.y * 0.5f, 0.0f};
}

glm::vec3 MainView::CellWorldPosition(int32_t x, int32_t y) const {
    MainViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->board.Get() : nullptr;
    if (boardRect == nullptr) {
        return glm::vec3(0.0f);
    }
    // The fourth component of 1 makes the matrix apply the board's translation as well as its
    // scale and rotation.
    return glm::vec3(boardRect->GetNode().WorldMatrix() * glm::vec4(CellLocalPosition(x, y), 1.0f));
}

// Takes the pool template named after the block type, so type 3 uses "Block3". It returns null if
// there is no copy or the copy has no BlockView, and such a copy goes straight back. The caller
// still has to place the card on the board or in the panel.
engine::Node* MainView::MakeCard(int64_t id, int32_t typeId) {
    const std::string name = "Block" + std::to_string(typeId);
    engine::Node* card = GetObjInPool(name);
    BlockView* view = card != nullptr ? card->GetComponent<BlockView>() : nullptr;
    if (view == nullptr) {
        if (card != nullptr) {
            ReturnObjToPool(card, name);
        }
        return nullptr;
    }
    // ReturnCard uses the node's name as its pool key, so the name must not change while the card
    // is out.
    card->SetName(name);
    blockDic[id] = engine::Ref<BlockView>(view);
    if (ClickListener* listener = ClickListener::Get(card, false, true, 0.1f)) {
        // The listeners keep a reference to the node and the block's id, and do nothing once the
        // node is gone.
        const engine::Ref<engine::Node> ref(card);
        listener->AddDragListener([this, ref, id] {
            if (engine::Node* c = ref.Get()) {
                OnDrag(c, id);
            }
        });
        listener->AddPointerUpListener([this, ref, id] {
            if (engine::Node* c = ref.Get()) {
                OnPointerUp(c, id);
            }
        });
    }
    return card;
}

void MainView::ReturnCard(engine::Node* card) {
    // Removed before pooling, or a reused copy would still report drags under the old block's id.
    // The card must not be null.
    ClickListener::RemoveListener(card);
    ReturnObjToPool(card, card->Name());
}

void MainView::OnClose(CoreEvent&) {
    // Comes first because it needs the board array: it puts scale, sprite and colour back to plain
    // before the images are pooled.
    CloseHighLightBlock();
    for (auto& column : board) {
        for (const engine::Ref<engine::Image>& ref : column) {
            if (engine::Image* cell = ref.Get()) {
                // The reset above may have hidden the cell, and copies go back active.
                cell->GetNode().SetActive(true);
                ReturnObjToPool(&cell->GetNode(), kCellTemplate);
            }
        }
    }
    board.clear();
    for (const auto& [id, view] : blockDic) {
        if (BlockView* card = view.Get()) {
            // ReturnCard leaves blockDic alone, so the loop can go on; the map is cleared
            // afterwards.
            ReturnCard(&card->GetNode());
        }
    }
    blockDic.clear();
}

void MainView::OnReciveEvent(CoreEvent& coreEvent) {
    switch (coreEvent.type) {
    case EEventType::UnloadBlock:
        // An id without a card on this screen is ignored.
        if (engine::Node* card = Card(coreEvent.long1)) {
            MoveToBlockPanel(card);
        }
        break;
    case EEventType::RemoveBlock: {
        auto it = blockDic.find(coreEvent.long1);
        if (it != blockDic.end()) {
            if (BlockView* card = it->second.Get()) {
                ReturnCard(&card->GetNode());
            }
            // The entry goes even when its card node no longer exists.
            blockDic.erase(it);
        }
        break;
    }
    case EEventType::UpdateBoard: {
        const auto* next = coreEvent.object1.Get<std::shared_ptr<BoardData>>();
        for (int32_t x = 0; x < static_cast<int32_t>(board.size()); ++x) {
            for (int32_t y = 0; y < static_cast<int32_t>(board[static_cast<std::size_t>(x)].size()); ++y) {
                if (engine::Image* cell = CellImage(x, y)) {
                    // Without a board in the event each cell is treated as NotUse. The reset also
                    // wipes any highlight.
                    ResetCell(*cell, IsNotUseCell(next != nullptr ? next->get() : nullptr, x, y));
                }
            }
        }
        break;
    }
    case EEventType::loadBlock: {
        // The payload has to be exactly this pair type; otherwise the pointer is null and the card
        // stays put.
        const auto* cell = coreEvent.object1.Get<std::pair<int32_t, int32_t>>();
        engine::Node* card = Card(coreEvent.long1);
        if (card != nullptr && cell != nullptr) {
            MoveToBoard(card, cell->first, cell->second);
        }
        break;
    }
    default:
        break;
    }
}

// Returns null for coordinates off the grid, before the cells are built, and for a slot whose pool
// copy failed. Callers can therefore pass any cell.
engine::Image* MainView::CellImage(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= board.size() ||
        static_cast<std::size_t>(y) >= board[static_cast<std::size_t>(x)].size()) {
        return nullptr;
    }
    return board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
}

engine::Node* MainView::Card(int64_t id) const {
    auto it = blockDic.find(id);
    BlockView* view = it != blockDic.end() ? it->second.Get() : nullptr;
    return view != nullptr ? &view->GetNode() : nullptr;
}

// Undoes the scale, sprite, colour and visibility that HighLightBlock sets. A property added to
// the highlight has to be reset here too.
void MainView::ResetCell(engine::Image& cell, bool shown) const {
    MainViewComponents* parts = loadComponents.Get();
    cell.GetNode().SetLocalScale(glm::vec3(1.0f));
    cell.SetSprite(parts != nullptr ? parts->CellSprite(MainViewComponents::kPlainCell) : std::string());
    cell.SetColor(kWhite);
    cell.GetNode().SetActive(shown);
}

void MainView::MoveToBoard(engine::Node* card, int32_t x, int32_t y) {
    MainViewComponents* parts = loadComponents.Get();
    BlockView* view = card != nullptr ? card->GetComponent<BlockView>() : nullptr;
    if (parts == nullptr || parts->board.Get() == nullptr || view == nullptr) {
        return;
    }
    card->SetParent(&parts->board->GetNode(), false);
    // Set after the parent, as the position is local to the board. A cell centre at x -250 and an
    // offset of 50 put the pivot at -200; CardOrigin does the reverse.
    card->SetLocalPosition(CellLocalPosition(x, y) + view->OriginOffset);
    card->SetLocalScale(glm::vec3(1.0f));
}

void MainView::MoveToBlockPanel(engine::Node* card) {
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr || parts->blockPanel.Get() == nullptr || card == nullptr) {
        return;
    }
    card->SetParent(&parts->blockPanel->GetNode(), false);
    card->SetLocalPosition(glm::vec3(0.0f));
    card->SetLocalScale(glm::vec3(1.0f));
}

// World position of the card's anchor cell, found by taking the scaled offset off the pivot. A
// pivot at x 2.0 with an offset of 50 and a scale of 0.01 gives 1.5. Hit tests use this point, not
// the pointer.
glm::vec3 MainView::CardOrigin(engine::Node& card) const {
    const BlockView* view = card.GetComponent<BlockView>();
    const glm::vec3 offset = view != nullptr ? view->OriginOffset : glm::vec3(0.0f);
    return card.Position() - offset * CanvasScale();
}

void MainView::OnDrag(engine::Node* card, int64_t id) {
    MainViewComponents* parts = loadComponents.Get();
    engine::RectTransform* canvas = canvasRect.Get();
    if (parts == nullptr || canvas == nullptr || parts->blockPanel.Get() == nullptr) {
        return;
    }
    const glm::vec3 point = MoveComponent::ScreenPointToUIPoint(*canvas, engine::Input::PointerPosition());
    // The card is held above the pointer by the lift. The cell is worked out from the lifted card,
    // so the highlight matches what the player sees.
    card->SetPosition(point + glm::vec3(0.0f, kDragLift, 0.0f));
    card->SetLocalScale(glm::vec3(1.0f));
    // Out of the panel's layout while it is dragged.
    if (auto* rect = card->GetComponent<engine::RectTransform>()) {
        rect->SetParent(parts->blockPanel->GetNode().Parent(), true);
    } else {
        card->SetParent(parts->blockPanel->GetNode().Parent(), true);
    }
    const glm::vec3 origin = CardOrigin(*card);
    // Each drag step clears the previous highlight before a new one, including when the card has
    // left the board.
    CloseHighLightBlock();
    if (!CheckInRange(origin)) {
        return;
    }
    const Cell cell = GetBoardPos(origin);
    // BoardManager decides whether the anchor cell can take this block; a refused one shows no
    // highlight.
    if (!BoardManager::Instance().IsNotUse(id, cell)) {
        HighLightBlock(id, cell);
        card->SetAsLastSibling();
    }
}

bool MainView::CheckInRange(glm::vec3 p) const {
    MainViewComponents* parts = loadComponents.Get();
    engine::RectTransform* boardRect = parts != nullptr ? parts->board.Get() : nullptr;
    if (boardRect == nullptr) {
        return false;
    }
    const glm::vec3 centre = boardRect->GetNode().Position();
    // Half the board in world units: a width of 600 at scale 0.01 gives 3. Points on the border
    // count as inside.
    const glm::vec2 half = boardRect->Size() * CanvasScale() * 0.5f;
    return centre.x - half.x <= p.x && p.x <= centre.x + half.x && centre.y - half.y <= p.y && p.y <= centre.y + half.y;
}

// Turns a world point into a cell. With 100-unit cells at scale 0.01, a point 2.5 to the right of
// the corner gives 2.5 / 1 and so column 2. BuildCells must have set the corner and cell size, and
// the result is not clamped, so callers pair it with CheckInRange.
MainView::Cell MainView::GetBoardPos(glm::vec3 p) const {
    const float s = CanvasScale();
    return {TruncToInt((p.x - stPos.x) / (blockSize.x * s)), TruncToInt((p.y - stPos.y) / (blockSize.y * s))};
}

void MainView::HighLightBlock(int64_t id, Cell anchor) {
    const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(id);
    MainViewComponents* parts = loadComponents.Get();
    if (!block || !block->unitData || parts == nullptr) {
        return;
    }
    const std::shared_ptr<BoardData> current = UserDataController::GetBoardData();
    for (const auto& [dx, dy] : block->unitData->structure) {
        // The structure lists offsets from the anchor cell: anchor (2, 3) with offset (1, 0)
        // lights cell (3, 3).
        const int32_t x = anchor.first + dx;
        const int32_t y = anchor.second + dy;
        engine::Image* cell = CellImage(x, y);
        // Parts of the block that hang off the grid or over NotUse cells are skipped, and the rest
        // is still lit.
        if (cell == nullptr || IsNotUseCell(current.get(), x, y)) {
            continue;
        }
        cell->GetNode().SetLocalScale(glm::vec3(kHighlightScale));
        // Block types map to sprites one lower, so type 1 uses index 0.
        cell->SetSprite(parts->CellSprite(static_cast<std::size_t>(block->typeId - 1)));
        cell->SetColor({1.0f, 1.0f, 1.0f, kHighlightAlpha});
        cell->GetNode().SetAsLastSibling();
        // Needed because ResetCell hides the image on usable cells.
        cell->GetNode().SetActive(true);
    }
}

// Resets the whole grid instead of remembering which cells were lit. It reads the stored board
// anew, so visibility follows the board as it is now.
void MainView::CloseHighLightBlock() {
    const std::shared_ptr<BoardData> current = UserDataController::GetBoardData();
    for (int32_t x = 0; x < static_cast<int32_t>(board.size()); ++x) {
        for (int32_t y = 0; y < static_cast<int32_t>(board[static_cast<std::size_t>(x)].size()); ++y) {
            if (engine::Image* cell = CellImage(x, y)) {
                ResetCell(*cell, IsNotUseCell(current.get(), x, y));
            }
        }
    }
}

void MainView::OnPointerUp(engine::Node* card, int64_t id) {
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    const std::shared_ptr<BoardData> current = UserDataController::GetBoardData();
    // The board id and the attack total are read before the placement below, which can change
    // both; they are compared at the end.
    const int32_t lastSwordId = current ? current->Id : 0;
    SwordGrowthManager& sword = SwordGrowthManager::Instance();
    const int32_t oldAtk = sword.GetBlockAtk() + sword.GetBaseAtk();
    const glm::vec3 origin = CardOrigin(*card);
    const Cell cell = GetBoardPos(origin);
    // The same tests as in OnDrag, made on the same point, so a block is placed where its
    // highlight was shown. The cell is not used when the point is out of range.
    if (!CheckInRange(origin) || BoardManager::Instance().IsNotUse(id, cell)) {
        const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(id);
        if (block && block->isUsed) {
            // Its UnloadBlock event brings the card back to the panel.
            BoardManager::Instance().UnloadBlock(id);
        } else {
            // An unplaced block has no board state to undo, so its card is simply put back.
            MoveToBlockPanel(card);
        }
    } else {
        if (engine::Node* effect = parts->upEffect.Get()) {
            // The effect is moved to the anchor cell before its clip starts.
            effect->SetPosition(CellWorldPosition(cell.first, cell.second));
            if (auto* player = effect->GetComponent<engine::ClipPlayer>()) {
                player->Play();
            }
        }
        // Its events move this card and the displaced ones, or on a completed
        // board take the placed cards away and redraw the cells.
        BoardManager::Instance().SetBlock(id, cell);
    }
    if (engine::RectTransform* panel = parts->blockPanel.Get()) {
        // Cards may have entered or left the panel above, so its layout is worked out again at
        // once.
        engine::LayoutGroup::RebuildNow(*panel);
    }
    sword.TipShow(lastSwordId);
    // Runs after the placement, so the pop-up shows the difference it made to the attack.
    RefreshAtkShow(false, oldAtk);
    // Last, so the cells are redrawn from the board that the placement left behind.
    CloseHighLightBlock();
}

void MainView::OnClickDrawCard() {
    // Without a board the drawn block would have nowhere to go: nothing is paid.
    if (!DrawBlockManager::Instance || !UserDataController::GetBoardData()) {
        return;
    }
    const std::vector<std::shared_ptr<BlockData>> drawn = DrawBlockManager::Instance->Draw(1);
    // An empty draw ends here, before the roll count, the existing blocks or the report are
    // touched.
    if (drawn.empty()) {
        return;
    }
    if (UserData::Instance) {
        // The sum is made in 64 bits and then clamped, so a count already at the int32 maximum
        // does not overflow.
        UserData::Instance->rollCount = Mathf::ClampToInt(int64_t{UserData::Instance->rollCount} + 1);
    }
    // Runs before CreateBlock, so the blocks just drawn are not among those it handles.
    BlockManager::Instance().DissolveBlock();
    // Follows the increment, so the report carries the new roll count.
    SendDrawCardReport();
    // The draw may have changed both the coins and the price, so text and colour are refreshed.
    RefreshDrawPay();
    for (const std::shared_ptr<BlockData>& card : drawn) {
        const std::shared_ptr<BlockItem> block = BlockManager::Instance().CreateBlock(card);
        if (block == nullptr) {
            Logger::LogError("board: a drawn block could not be made; it is not dealt");
            continue;
        }
        // MakeCard also enters the card under the block's id, which lets later board events find
        // it.
        if (engine::Node* node = MakeCard(block->Id, block->typeId)) {
            MoveToBlockPanel(node);
        }
    }
}

// Used by both drawing and starting. Without user data it reports a roll count of 0.
void MainView::SendDrawCardReport() const {
    const int32_t rollCount = UserData::Instance ? UserData::Instance->rollCount : 0;
    FirebaseManager::Instance().SendEventWithInfo(
        AnalyticsEventText::DrawCard, AnalyticsEventText::DrawCardExt(rollCount, UserDataController::GetBreakCount()));
}

void MainView::OnClickStart() {
    // Further clicks during the delay before the battle are ignored; the next opening clears the
    // flag.
    if (isStart) {
        return;
    }
    isStart = true;
    // A false result means there is nothing to wait for, so the battle starts at once. Otherwise
    // the report is sent and the start is delayed.
    if (!BlockManager::Instance().DissolveBlock()) {
        StartBattle();
        return;
    }
    SendDrawCardReport();
    // The views may be made anew before the refunds have flown.
    GlobalUpdateManager::Instance().RegisterDelayed(
        [this, alive = Lifetime()] {
            // The delayed call holds a raw pointer to this view, so it checks the lifetime token
            // before using it.
            if (!alive.expired()) {
                StartBattle();
            }
        },
        kStartDelaySeconds);
}

// Entering the battle opens the battle display before the board closes.
void MainView::StartBattle() {
    GameBattleMgr::Instance().EnterGame(GameType::GameLevel,
                                        std::make_shared<PveBattleStartParams>(UserDataController::GetGameLevel()));
    EventMgr::Instance().Dispatch(EEventType::CloseMainUI);
}

void MainView::RefreshDrawPay() {
    MainViewComponents* parts = loadComponents.Get();
    engine::Label* label = parts != nullptr ? parts->drawPayText.Get() : nullptr;
    if (label == nullptr || !DrawBlockManager::Instance) {
        return;
    }
    const int32_t price = DrawBlockManager::Instance->PayCount();
    label->SetText("Reroll " + std::to_string(price));
    // Coins equal to the price are enough and show white; one less shows red.
    label->SetColor(UserDataController::GetPlayerCoin() >= price ? kWhite : kRed);
}

// Shows block and base attack as one total. On opening oldAtk is ignored; otherwise the pop-up
// gets the difference, so 30 before and 42 now shows "+ 12".
void MainView::RefreshAtkShow(bool onOpen, int32_t oldAtk) {
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    const SwordGrowthManager& sword = SwordGrowthManager::Instance();
    const int32_t value = sword.GetBlockAtk() + sword.GetBaseAtk();
    if (engine::Label* label = parts->atkText.Get()) {
        label->SetText("+ " + std::to_string(value) + " ATK");
    }
    if (!onOpen) {
        if (AtkShowAnim* anim = parts->atkAnim.Get()) {
            anim->PlayScaleAnim(value - oldAtk);
        }
    }
}

void MainView::RefreshLv() {
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    const int32_t level = UserDataController::GetGameLevel();
    if (engine::Label* label = parts->lvText.Get()) {
        label->SetText("Lv: " + std::to_string(level));
    }
    // Each tenth level shows the boss icon, such as 10 and 20, and the others show the soldier.
    // One icon is switched on and the other off.
    const bool boss = level % 10 == 0;
    Utils::SetActive(parts->bossIcon.Get(), boss);
    Utils::SetActive(parts->soldierIcon.Get(), !boss);
}

// Packs the data for a tutorial step on the draw button and sends it out as an event. Missing
// nodes leave their fields at the defaults.
void MainView::ShowGuid() {
    MainViewComponents* parts = loadComponents.Get();
    if (parts == nullptr) {
        return;
    }
    GuideViewData data;
    data.guideId = 2;
    if (engine::Node* button = parts->drawCardBtn.Get()) {
        data.targetRect = button->GetComponent<engine::RectTransform>();
    }
    // The guide runs the same handler as the real button, so a guided click draws and pays in the
    // same way.
    data.onclick = [this] { OnClickDrawCard(); };
    data.guideStyle = GuideStyle::UIClick;
    if (engine::Node* start = parts->slideGuideStartPos.Get()) {
        // Local positions, because GuideView applies them with SetLocalPosition. It reads them for
        // a slide step, while the style set here is a click.
        data.slideStartPos = start->LocalPosition();
    }
    if (engine::Node* end = parts->SlideGuideEndPos.Get()) {
        data.slideEndPos = end->LocalPosition();
    }
    EventMgr::Instance().Dispatch(EEventType::TriggerGuide, Boxed(data));
}

} // namespace bb
