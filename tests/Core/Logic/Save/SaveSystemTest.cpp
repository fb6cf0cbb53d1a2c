/*
 * Checks how the player record is saved and loaded through hooks installed with SaveSystem::Init.
 * SaveSystem passes the key and UserData::Instance to the save hook, and the load hook's result
 * becomes the new instance. Some tests use small lambdas as hooks; others connect a real
 * preferences store in a temporary directory. A missing hook or record must be tolerated.
 */
#include "Core/Logic/Save/SaveSystem.h"

#include "Core/Logic/Save/UserDataManager.h"
#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/Data/UserDataStore.h"
#include "Engine/Core/Preferences.h"
#include "support/BoardFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace bb {
namespace {

class SaveSystemTest : public test::BoardTest {
protected:
    // The game flow's hooks over a real preferences store.
    void UseStore(engine::Preferences& store) {
        // Both hooks hold the store by reference, so it must outlive every save and load made
        // before the next Init.
        SaveSystem::Init([&store](const std::string& key,
                                  const std::shared_ptr<UserData>& r) { UserDataStore::Save(store, key, r); },
                         [&store](const std::string& key) { return UserDataStore::Load(store, key); });
    }
};

TEST_F(SaveSystemTest, SavingBeforeInitOrWithoutARecordDoesNothing) {
    std::map<std::string, std::string> saved;
    SaveSystem::SaveUserData(); // no hooks yet
    SaveSystem::Init([&](const std::string& key, const std::shared_ptr<UserData>&) { saved[key] = "x"; }, nullptr);
    UserData::Instance.reset();
    // The hook is set now but there is no record, so it must not be called.
    SaveSystem::SaveUserData();
    EXPECT_TRUE(saved.empty());

    UserData::Instance = std::make_shared<UserData>();
    SaveSystem::SaveUserData();
    EXPECT_EQ(saved.count("UserDatas"), 1u);
}

TEST_F(SaveSystemTest, LoadingWithoutAHookKeepsTheRecordAndAHookWithoutARecordGivesANewOne) {
    // Holding the old record keeps its address in use, so the new record below cannot compare
    // equal by chance.
    const auto before = UserData::Instance;
    SaveSystem::LoadUserData();
    EXPECT_EQ(UserData::Instance, before);

    SaveSystem::Init(nullptr, [](const std::string&) { return std::shared_ptr<UserData>(); });
    SaveSystem::LoadUserData();
    ASSERT_NE(UserData::Instance, nullptr);
    EXPECT_NE(UserData::Instance, before);
}

TEST_F(SaveSystemTest, TheRecordIsSavedUnderUserDatasAndReadBackOnTheNextStart) {
    test::TempDir dir;
    {
        engine::Preferences store(dir.Path());
        UseStore(store);
        // Loading comes before the board setup, because it replaces the record that the following
        // lines fill.
        SaveSystem::LoadUserData(); // an empty store: the defaults
        EXPECT_EQ(UserDataJson::Write(Record()), UserDataJson::Write(UserData{}));
        boards().Init();
        Record().coin = 80;
        Placed(3, {3, 3});
        NewBlock(3);
        SaveSystem::SaveUserData();
        EXPECT_EQ(store.GetString("UserDatas"), UserDataJson::Write(Record()));
    }
    // Taken before the reset, which discards the record it describes.
    const std::string written = UserDataJson::Write(Record());
    // Stands in for a restart. The first store is already destroyed, so the second has to find the
    // text in the directory.
    ResetGame();
    SetUp();

    engine::Preferences store(dir.Path());
    UseStore(store);
    SaveSystem::LoadUserData();
    EXPECT_EQ(UserDataJson::Write(Record()), written);
    EXPECT_EQ(Record().coin, 80);
    EXPECT_EQ(Board().Id, 1);
    // The shape anchored at {3, 3} also covers this cell, so the occupied cells came back too.
    EXPECT_EQ(State(4, 3), BoardStateType::Used);
}

TEST_F(SaveSystemTest, TheStoredTextEmptyObjectGivesTheDefaults) {
    test::TempDir dir;
    engine::Preferences store(dir.Path());
    store.SetString("UserDatas", "{}");
    UseStore(store);
    SaveSystem::LoadUserData();
    EXPECT_EQ(UserDataJson::Write(Record()), UserDataJson::Write(UserData{}));
    // An empty object is readable input, so no entry may appear under the corrupt key.
    EXPECT_FALSE(store.HasKey("UserDatas.corrupt"));
}

TEST(UserDataManagerTest, HoldsADefaultRecordOfItsOwn) {
    ASSERT_NE(UserDataManager::UserData(), nullptr);
    // The manager's record is separate from UserData::Instance, so a change to one does not show
    // in the other.
    EXPECT_NE(UserDataManager::UserData(), UserData::Instance);
    EXPECT_EQ(UserDataManager::UserData()->gameLevel, 1);
}

} // namespace
} // namespace bb
