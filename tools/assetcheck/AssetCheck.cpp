/*
 * Checks an asset bundle by loading and building what the game asks for, and gathers each
 * shortfall as a problem instead of stopping at the first. The constructor points the shared asset
 * store at the bundle, which the later steps rely on. RunAssetCheck then goes through the names
 * used in code, those in the tables, and at last the bundle's own templates. These passes meet in
 * RequireTemplate and RequireAsset, which share one set of keys already checked and one list of
 * problems. Only the first request for a key counts, so the passes with specific needs have to run
 * before the general one.
 */
#include "assetcheck/AssetCheck.h"

#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleWorld.h"
#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Core/Model/ConfigScripts/AgentAttack.h"
#include "Core/Model/ConfigScripts/LevelMap.h"
#include "Core/Model/ConfigScripts/LevelMonsters.h"
#include "Core/Model/ConfigScripts/Sounds.h"
#include "Core/Model/ConfigScripts/SwordGrowth.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/View/Battle/AutoReturnToPool.h"
#include "Core/View/Battle/BattleAgentView.h"
#include "Core/View/Battle/BattleAgentViewManager.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/KillCoin/KillCoin.h"
#include "Core/View/Battle/KillCoin/KillCoinItem.h"
#include "Core/View/Battle/Map/MapViewManager.h"
#include "Core/View/Battle/Monster/MonsterView.h"
#include "Core/View/Battle/Player/PlayerComponents.h"
#include "Core/View/Battle/Skill/MeteorViewController.h"
#include "Core/View/Battle/Slider/AttackSlider.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Material.h"
#include "Engine/Assets/Template.h"
#include "Engine/Assets/VersionList.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/NavSurface.h"
#include "Engine/World/VirtualCamera.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assetcheck {
namespace {

using engine::Node;

// The hero and the monsters are held to the same list, and each absent state is reported by name.
const std::vector<std::string> kUnitStates = {"Idle", "Run", "Attack", "Defence", "Die"};

// What a check found missing, joined ("" when nothing).
class Lacks {
public:
    // The text stays empty until something is added, and an empty text is how RequireTemplate
    // knows that nothing is missing.
    void Add(const std::string& what) { text_ += (text_.empty() ? "" : "; ") + what; }
    // Looks on the given node alone, not below it. The pointer is handed back even when null, so
    // callers put the checks that read its fields inside an if; a missing component is then
    // reported once, without its fields.
    template <class T>
    T* Component(Node& node, const std::string& name) {
        T* c = node.GetComponent<T>();
        if (c == nullptr) {
            Add("no " + name + " on its root");
        }
        return c;
    }
    // Takes a const void pointer, so one method serves references of every object type.
    void Ref(const void* ref, const std::string& field) {
        if (ref == nullptr) {
            Add(field + " is not set");
        }
    }
    // A missing animator is reported once, and the early return keeps it from being asked for its
    // states. Otherwise all absent states are listed, not just the first. The owner only serves
    // the message.
    void States(const engine::Animator* animator, const std::vector<std::string>& states, const std::string& owner) {
        if (animator == nullptr) {
            Add(owner + " has no animator");
            return;
        }
        for (const std::string& s : states) {
            if (!animator->HasState(s)) {
                Add(owner + "'s animator has no state \"" + s + "\"");
            }
        }
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The flags add to the five parts that every monster needs: a boss without skills also needs
// _attackTrans, while a skill boss needs _atkTips in its place. CheckTables derives both flags
// from the monster's id.
std::string MonsterNeeds(Node& copy, bool boss, bool skillBoss) {
    Lacks lacks;
    if (auto* parts = lacks.Component<bb::MonsterView>(copy, "MonsterView")) {
        lacks.States(parts->animator(), kUnitStates, "_animator");
        lacks.Ref(parts->healthTrans(), "_healthTrans");
        lacks.Ref(parts->agent(), "_agent");
        lacks.Ref(parts->atkEffectTransform(), "_atkEffectTransform");
        lacks.Ref(parts->fireTrans(), "_fireTrans");
        if (boss && !skillBoss) {
            lacks.Ref(parts->attackTrans(), "_attackTrans");
        }
        if (skillBoss) {
            lacks.Ref(parts->atkTips(), "_atkTips");
        }
    }
    return lacks.Text();
}

// The last two components are checked even when PlayerComponents is absent, because they sit on
// the root by themselves and nothing is read from them.
std::string HeroNeeds(Node& copy) {
    Lacks lacks;
    if (auto* parts = lacks.Component<bb::PlayerComponents>(copy, "PlayerComponents")) {
        lacks.States(parts->animator(), kUnitStates, "_animator");
        lacks.Ref(parts->HealthTransform(), "_healthTransform");
        lacks.Ref(parts->AtkEffectTransform(), "_atkEffectTransform");
    }
    lacks.Component<engine::NavAgent>(copy, "NavAgent");
    lacks.Component<engine::CharacterController>(copy, "CharacterController");
    return lacks.Text();
}

std::string HealthBarNeeds(Node& copy) {
    Lacks lacks;
    if (auto* bar = lacks.Component<bb::HealthSlider>(copy, "HealthSlider")) {
        lacks.Ref(bar->healthSlider(), "_healthSlider");
        lacks.Ref(bar->healthText(), "_healthText");
        // Ref has already reported a null slider; this test only keeps the next line from using
        // it. The animator is looked for on the slider's own node, not on the root of the bar.
        if (engine::Slider* slider = bar->healthSlider()) {
            lacks.States(slider->GetNode().GetComponent<engine::Animator>(), {"UIDamageEnemy"}, "_healthSlider");
        }
    }
    return lacks.Text();
}

// Has the shape of a needs function, so it can be passed to RequireTemplate as it stands or called
// from a larger check.
std::string SelfReturning(Node& copy) {
    return copy.GetComponent<bb::AutoReturnToPool>() != nullptr
               ? ""
               : "no AutoReturnToPool on its root (nothing gives this effect back)";
}

// The surface may sit on a node below the root, unlike the components that Lacks looks for.
std::string Walkable(Node& copy) {
    return copy.GetComponentInChildren<engine::NavSurface>(true) != nullptr ? "" : "no NavSurface: nothing to walk on";
}

// Throws instead of returning an empty text, so an unreadable version list ends the run with a
// message and exit code 1 rather than passing as a bundle without templates.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a component shows a picture, so that it needs a sprite: every
// world sprite, and an image on a node named for one (an icon, an "Img").
// Without one it is drawn as a plain square of its colour.
bool ShowsAPicture(const std::string& type, const std::string& nodeName) {
    if (type == "WorldSprite") {
        return true;
    }
    // The search respects case and matches anywhere in the name: "SwordIcon" and "ImgBack" count,
    // "icon" does not. An Image on a node with another name may be a plain coloured area and is
    // let through.
    return type == "Image" &&
           (nodeName.find("Icon") != std::string::npos || nodeName.find("Img") != std::string::npos ||
            nodeName.find("Image") != std::string::npos);
}

// The asset names a template's components give by name, and the paths of the
// nodes that show a picture without naming one.
void CollectNamed(const nlohmann::json& node, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& named, std::vector<std::string>& unpictured) {
    // value() falls back to the default when the key is absent. It throws when the node is not a
    // JSON object, and that ends the run through the handler in RunAssetCheck.
    const std::string name = node.value("name", "");
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            const std::string type = c.value("type", "");
            // The order of the tests matters: on a const object, [] may only be used with a key
            // that exists, and get needs the value to be a string. An empty name counts as no
            // sprite.
            const bool hasSprite =
                c.contains("sprite") && c["sprite"].is_string() && !c["sprite"].get<std::string>().empty();
            if ((type == "Image" || type == "WorldSprite") && hasSprite) {
                named.emplace_back("sprite", c["sprite"].get<std::string>());
            } else if (ShowsAPicture(type, name)) {
                // The path is kept instead of an asset name, since the node is what has to be
                // found and changed.
                unpictured.push_back(path);
            }
            // Asked of every component whatever its type, while audio and animation clips are read
            // only from the types that hold them.
            if (c.contains("material") && c["material"].is_string()) {
                named.emplace_back("material", c["material"].get<std::string>());
            }
            if (type == "AudioSource" && c.contains("clip") && c["clip"].is_string()) {
                named.emplace_back("audio", c["clip"].get<std::string>());
            }
            if (type == "Animator" && c.contains("states") && c["states"].is_array()) {
                for (const auto& s : c["states"]) {
                    if (s.contains("clip") && s["clip"].is_string()) {
                        named.emplace_back("clip", s["clip"].get<std::string>());
                    }
                }
            }
            if (type == "ClipPlayer" && c.contains("clips") && c["clips"].is_array()) {
                for (const auto& clip : c["clips"]) {
                    if (clip.is_string()) {
                        named.emplace_back("clip", clip.get<std::string>());
                    }
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children) {
            // Parents come before their children and the path grows on the way down: an "Icon"
            // under "Sliders" is reported as "Sliders/Icon".
            CollectNamed(child, path + "/" + child.value("name", ""), named, unpictured);
        }
    }
}

} // namespace

// The order counts: the game's component types are registered before any template is built, the
// store is reset before it is fetched, and it is given its directory before it is initialised. The
// store is shared by the process, so a further AssetCheck would take it over from the first.
AssetCheck::AssetCheck(const std::filesystem::path& bundle) {
    bb::RegisterGameComponents();
    engine::AssetStore::ResetForTest();
    engine::AssetStore& store = engine::AssetStore::Instance();
    store.SetBundleDirectory(bundle);
    store.Initialize();
}

void AssetCheck::RequireAsset(const std::string& kind, const std::string& key, const std::string& askedBy) {
    // insert reports false for a key seen before, so an asset named by ten rows is loaded once
    // and, if missing, reported once under the first that asked. The kind is part of the key,
    // which keeps an audio clip and a sprite of the same name apart.
    if (!checked_.insert(kind + "/" + key).second) {
        return;
    }
    bool found = false;
    // Audio and materials are loaded as their engine types. Other kinds, such as "sprite" and
    // "clip", only need to have bytes stored under that kind.
    if (kind == "audio") {
        found = engine::AssetStore::Instance().Load<engine::AudioClip>(key) != nullptr;
    } else if (kind == "material") {
        found = engine::AssetStore::Instance().Load<engine::Material>(key) != nullptr;
    } else {
        found = engine::AssetStore::Instance().LoadBytes(key, kind).has_value();
    }
    if (!found) {
        problems_.push_back(Problem{kind, key, "missing", askedBy});
    }
}

// Takes a template through loading, building and inspection, and a failure at any of these steps
// becomes one problem and ends the call. The needs of a later call for the same key are not looked
// at, so the caller that knows most about a template has to come first.
void AssetCheck::RequireTemplate(const std::string& key, const std::string& askedBy, const Needs& needs) {
    if (!checked_.insert("template/" + key).second) {
        return;
    }
    std::shared_ptr<engine::Template> templ;
    try {
        // Loading can fail by an exception or by a null result. Both are recorded here, so one bad
        // template does not end the whole run.
        templ = engine::AssetStore::Instance().Load<engine::Template>(key);
    } catch (const std::exception& e) {
        problems_.push_back(Problem{"template", key, e.what(), askedBy});
        return;
    }
    if (templ == nullptr) {
        problems_.push_back(Problem{"template", key, "missing or unreadable", askedBy});
        return;
    }
    Node* copy = nullptr;
    try {
        // Built without a parent. The copy is a plain pointer that this method has to destroy
        // itself.
        copy = templ->Instantiate(nullptr);
    } catch (const std::exception& e) {
        problems_.push_back(Problem{"template", key, std::string("cannot be built: ") + e.what(), askedBy});
        return;
    }
    // Counts templates that could be built, including those found lacking below.
    ++built_;
    // Needs may be empty, as in the pass over the whole bundle; then it is enough that the
    // template builds.
    if (needs) {
        const std::string lacks = needs(*copy);
        if (!lacks.empty()) {
            problems_.push_back(Problem{"template", key, lacks, askedBy});
        }
    }
    // Destroyed at once and not at some later point, so the copies do not pile up over a whole
    // bundle. It comes after the inspection, which reads the copy; the text of what is missing is
    // a string of its own.
    engine::DestroyImmediate(copy);
}

// Covers the names that no table holds. Those taken from constants follow the game's code by
// themselves, but the ones written out here, such as "Sliders" and "game_win", have to be changed
// by hand when the code that loads them changes.
void AssetCheck::CheckCode() {
    using bb::BattleAgentView;
    RequireTemplate(BattleAgentView::kCrusader, "BattleAgentView (the hero's model)", HeroNeeds);
    RequireTemplate("Sliders", "AgentSliderView (health bars)", HealthBarNeeds);
    RequireTemplate("BossHealthSlider", "AgentSliderView (boss health bars)", HealthBarNeeds);
    RequireTemplate("BossAttackSlider", "AgentSliderView (boss attack bars)", [](Node& copy) {
        Lacks lacks;
        if (auto* bar = lacks.Component<bb::AttackSlider>(copy, "AttackSlider")) {
            lacks.Ref(bar->attackSlider.Get(), "attackSlider");
        }
        return lacks.Text();
    });
    RequireTemplate(bb::HealthSlider::DMGPopUpRes, "HealthSlider (damage numbers)", [](Node& copy) {
        Lacks lacks;
        // The count is tested first, so the first child is only fetched when there is one.
        if (copy.ChildCount() == 0 || copy.Child(0)->GetComponent<engine::WorldLabel>() == nullptr) {
            lacks.Add("no WorldLabel on its first child");
        }
        lacks.Add(SelfReturning(copy));
        return lacks.Text();
    });
    RequireTemplate("RobinHood_Skill2_Hit", "AgentSliderView (hit sparks)", SelfReturning);
    RequireTemplate(bb::CameraMgr::kBossVCamRes, "CameraMgr (the boss camera)", [](Node& copy) {
        Lacks lacks;
        lacks.Component<engine::VirtualCamera>(copy, "VirtualCamera");
        lacks.Component<engine::LockHeightExtension>(copy, "LockHeightExtension");
        return lacks.Text();
    });
    RequireTemplate(bb::KillCoin::KillCoinItemResPath, "KillCoin (coin pop-ups)", [](Node& copy) {
        Lacks lacks;
        if (auto* item = lacks.Component<bb::KillCoinItem>(copy, "KillCoinItem")) {
            lacks.Ref(item->CoinNumText(), "coinNumText");
            lacks.Ref(item->CoinIcon(), "coinIcon");
            lacks.Ref(item->MovePoint(), "movePoint");
        }
        return lacks.Text();
    });
    // The effects the views give back themselves.
    for (const char* key : {BattleAgentView::kShield, BattleAgentView::kRock, bb::BattleAgentViewManager::kTransportRes,
                            bb::MeteorViewController::MeteorResPath}) {
        // No needs are passed: these effects do not have to carry AutoReturnToPool, so building is
        // all that is asked of them.
        RequireTemplate(key, "the unit views and effects (given back by code)");
    }
    // Plays the clip on the copy, because the result of Play tells whether a clip of that name is
    // there. Both returns spell out std::string, as a lambda without a declared return type needs
    // the same type on each path.
    RequireTemplate(BattleAgentView::kFrozen, "BattleAgentView (the hero frozen)", [](Node& copy) {
        auto* clip = copy.GetComponent<engine::ClipPlayer>();
        if (clip == nullptr) {
            return std::string("no ClipPlayer on its root");
        }
        return clip->Play("FrozenVibration") ? std::string() : std::string("no clip \"FrozenVibration\"");
    });
    RequireTemplate(BattleAgentView::kLaser, "BattleAgentView (the laser)", [](Node& copy) {
        auto* line = copy.GetComponent<engine::LineRenderer>();
        // A line needs a start and an end to be seen, so fewer than two points is reported as
        // well.
        return line == nullptr ? "no LineRenderer on its root"
                               : (line->PositionCount() < 2 ? "its line has fewer than 2 points" : "");
    });
    // The effects that end themselves.
    for (const char* key :
         {BattleAgentView::kBlood, BattleAgentView::kBlockHit, BattleAgentView::kDeath, BattleAgentView::kBehead,
          bb::MeteorViewController::MeteorBoomResPath, bb::MeteorViewController::MeteorAimResPath}) {
        RequireTemplate(key, "the unit views and effects (self-returning)", SelfReturning);
    }
    // Skills that share an effect cost nothing extra, because RequireTemplate skips a key it has
    // seen.
    for (int skill = 1; skill <= 6; ++skill) {
        RequireTemplate(BattleAgentView::SkillEffectFor(skill).key, "BattleAgentView (sword skill effects)",
                        SelfReturning);
    }
    RequireTemplate(bb::MapViewManager::kDefaultMapRes, "MapViewManager (the default arena)", Walkable);
    for (const char* key :
         {bb::PveBattleWorld::kBattleMusic, BattleAgentView::kHeroHitSound, BattleAgentView::kDeathSound,
          BattleAgentView::kLaserSound, bb::MeteorViewController::kFallSound, bb::MeteorViewController::kImpactSound}) {
        RequireAsset("audio", key, "the battle presentation's sounds");
    }
    RequireAsset("audio", "brawler_attack", "PlayerUnit (a blocked strike's sound)");
    for (const char* key : {"game_win", "game_lose"}) {
        RequireAsset("audio", key, "the settlement view");
    }
}

// Follows the names that the table rows hold. Each request carries the table and row id, so a
// problem points to the cell to correct.
void AssetCheck::CheckTables() {
    bb::TableMgr::ResetInstanceForTest();
    bb::TableMgr& tables = bb::TableMgr::Instance();
    // The rows come through GameMgr's own LoadTable, so they are read the way the game reads them.
    tables.Init([](const std::string& name) { return bb::GameMgr::Instance().LoadTable(name); });
    for (const auto& row : tables.TbLevelMap()->DataList()) {
        const std::string who = "tblevelmap row " + std::to_string(row->Id);
        // Asked for without a test for empty text: every row needs a map. The boss map and the
        // skybox may be left empty.
        RequireTemplate(row->MapRes, who + " (MapRes)", Walkable);
        if (!row->BossMapRes.empty()) {
            RequireTemplate(row->BossMapRes, who + " (BossMapRes)", Walkable);
        }
        if (!row->SkyboxRes.empty()) {
            RequireAsset("material", row->SkyboxRes, who + " (SkyboxRes)");
        }
    }
    for (const auto& row : tables.TbLevelMonsters()->DataList()) {
        // Integer division drops the last three digits: 201001 gives "BattleUnit_201", and 301001
        // gives "BossUnit_301" with only the boss flag set. 501001 gives "BossUnit_501" with both
        // flags. The limits fall on whole thousands, so rows that share a key share the flags too,
        // and the needs of the first row hold for the others.
        const int32_t configId = row->MonsterId / 1000;
        const bool boss = row->MonsterId > 300999;
        const bool skillBoss = row->MonsterId > 500999;
        const std::string key = (boss ? "BossUnit_" : "BattleUnit_") + std::to_string(configId);
        RequireTemplate(key,
                        "tblevelmonsters row " + std::to_string(row->Id) + " (MonsterId " +
                            std::to_string(row->MonsterId) + ")",
                        [boss, skillBoss](Node& copy) { return MonsterNeeds(copy, boss, skillBoss); });
    }
    for (const auto& row : tables.TbAgentAttack()->DataList()) {
        // An empty name means that the attack has no effect of its own, so there is nothing to
        // load.
        if (!row->AtkEffectRes.empty()) {
            RequireTemplate(row->AtkEffectRes, "tbagentattack row " + std::to_string(row->Id) + " (AtkEffectRes)",
                            SelfReturning);
        }
    }
    for (const auto& row : tables.TbSounds()->DataList()) {
        if (!row->ResourcePath.empty()) {
            RequireAsset("audio", row->ResourcePath, "tbsounds row " + std::to_string(row->Id));
        }
    }
    for (const auto& row : tables.TbSwordGrowth()->DataList()) {
        const std::string who = "tbswordgrowth row " + std::to_string(row->Id);
        if (!row->SwordIconRes.empty()) {
            RequireAsset("sprite", row->SwordIconRes, who + " (SwordIconRes)");
        }
        if (!row->SkillIconRes.empty()) {
            RequireAsset("sprite", row->SkillIconRes, who + " (SkillIconRes)");
        }
    }
}

// Reads each template twice: once built by the engine, and once as plain JSON, because the names
// of sprites, materials and clips are collected from its text.
void AssetCheck::CheckTemplates() {
    const std::filesystem::path bundle = engine::AssetStore::Instance().BundleDirectory();
    const engine::VersionList list = engine::VersionList::Parse(ReadFile(bundle / engine::VersionList::kFileName));
    for (const auto& entry : list.entries) {
        // Other entries are not checked for their own sake, only when code, a table or a template
        // names them.
        if (entry.type != "template") {
            continue;
        }
        // Every template must build, whoever loads it.
        RequireTemplate(entry.name, "the bundle");
        // The last argument turns exceptions off, so text that is not JSON gives a discarded
        // value. It is passed over because it has no names to collect; the call above judges
        // whether the template loads.
        nlohmann::json json = nlohmann::json::parse(ReadFile(bundle / entry.file), nullptr, false);
        if (json.is_discarded()) {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> named;
        std::vector<std::string> unpictured;
        // The paths start with the root's own name, or with the name in the version list when the
        // root has none.
        CollectNamed(json, json.value("name", entry.name), named, unpictured);
        for (const auto& [kind, key] : named) {
            RequireAsset(kind, key, "template " + entry.name);
        }
        for (const std::string& path : unpictured) {
            // Added directly, without the set of checked keys, so every such node is listed even
            // when two have the same path.
            problems_.push_back(
                Problem{"sprite", path, "names no sprite: it shows as a plain square", "template " + entry.name});
        }
    }
}

// Returns 0 when nothing but pending problems were found, 1 for other problems or an exception,
// and 2 for a command line it does not understand.
int RunAssetCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path bundle;
    std::set<std::string> pending;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The value is taken by moving the index on, and the size test sends a flag without a
        // value to the usage message. A repeated --bundle replaces the earlier one, while
        // --pending adds up.
        if (args[i] == "--bundle" && i + 1 < args.size()) {
            bundle = args[++i];
        } else if (args[i] == "--pending" && i + 1 < args.size()) {
            pending.insert(args[++i]);
        } else {
            err << "usage: assetcheck --bundle DIR [--pending KIND]...\n";
            return 2;
        }
    }
    if (bundle.empty()) {
        err << "usage: assetcheck --bundle DIR [--pending KIND]...\n";
        return 2;
    }
    int failures = 0;
    try {
        // The checks build templates; what the engine logs meanwhile is the
        // tool's own business.
        engine::LogCapture quiet;
        // Declared after the log capture and so destroyed before it, which keeps the capture in
        // place for the whole life of the check.
        AssetCheck check(bundle);
        check.CheckCode();
        check.CheckTables();
        check.CheckTemplates();
        for (const Problem& p : check.Problems()) {
            // With "--pending sprite" a missing sprite is printed to out, marked as pending, and
            // leaves the exit code at 0; other kinds go to err and are counted.
            const bool isPending = pending.count(p.kind) > 0;
            (isPending ? out : err) << "assetcheck: " << (isPending ? "pending: " : "") << p.kind << " \"" << p.key
                                    << "\" (asked by " << p.askedBy << "): " << p.what << "\n";
            failures += isPending ? 0 : 1;
        }
        out << "assetcheck: " << check.TemplatesBuilt() << " templates built, " << failures << " problems\n";
    } catch (const std::exception& e) {
        // An exception from one of the checks arrives before the printing loop, so the problems
        // gathered up to then are not shown.
        err << "assetcheck: " << e.what() << "\n";
        return 1;
    }
    return failures > 0 ? 1 : 0;
}

} // namespace assetcheck
