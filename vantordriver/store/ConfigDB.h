#pragma once

#include "vantordriver/store/SQLiteDB.h"
#include "vantordriver/store/StoreQuery.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The per-model profile store: one SQLite file with the settings, key colours, key
// assignments, macros, user lights and music settings of every profile. The main window
// owns one; the macro dialogs open their own on the same file.
//
// Every operation runs its statement under the object's lock and finalises it before
// returning, so one object may be shared by the UI thread and worker threads. While the
// store is closed, or its file is no database, every operation fails quietly: false, -1
// (0 for key assignments), an empty value or list, and nothing stored changes.
// Profiles are numbered 1 to 5; list operations replace the vector's contents.
class ConfigDB {
public:
    // The light value of a profile's own key colours; user lights use their light_id.
    static constexpr int kProfileLight = 20;

    ConfigDB() = default;
    ~ConfigDB() = default;
    ConfigDB(const ConfigDB&) = delete;
    ConfigDB& operator=(const ConfigDB&) = delete;

    // Opens "<dataFolder>db/<word>_datav2.db", creating and filling it when missing or
    // when it holds no table at all (a creation cut short). A file that is no database is
    // moved aside (SetAsideNotice says where) and a new store started; a store whose
    // tables lack the columns read here is refused. An open connection is kept as it is,
    // even when the word names another file.
    bool OpenStore(const std::string& dataFolder, const std::string& word);
    // A new store with the schema and defaults that lives in memory only and is gone
    // when closed: for work that must not touch the disk, such as fuzzing the import.
    bool OpenInMemory();
    // Creates the file at the path OpenStore chose: the schema, then the defaults of
    // profiles 1 to 5. False when a schema statement failed (the connection stays open).
    bool CreateStore();
    // The seven default settings of one profile.
    void FillProfileDefaults(int profile);
    // Closes the connection and clears the open flag; false (connection kept) while a
    // statement is still prepared elsewhere.
    bool CloseStore();
    // The result of the last OpenStore, cleared by CloseStore.
    bool IsStoreOpen() const;
    // The file last asked for.
    std::string Path() const;
    // How many statements (and opens) have failed so far: an operation that raised it
    // stored or read nothing, whatever its own result says.
    uint64_t FailureCount() const;
    // "the profile store <path>: <SQLite's or the open's reason>" for the last failure.
    std::string LastFailure() const;
    // Set when the last OpenStore moved a file that was no database aside: both names.
    std::string SetAsideNotice() const;

    // Per-profile settings ("lightmode", "userlight", "disable_win", ...), decimal text.
    // SetConfig changes an existing row only; a missing row is not created and still
    // counts as success.
    bool SetConfig(int profile, std::string_view key, std::string_view value);
    // False with an empty value when the row is missing; a missing "keyboard_layout" is
    // created with "1", which value then holds, though this call still returns false.
    bool GetConfig(int profile, std::string_view key, std::string& value);

    // New light_id, or -1.
    int AddUserLight(std::string_view name);
    bool RenameUserLight(int lightId, std::string_view name);
    // Leaves the light's colour rows in place.
    bool DeleteUserLight(int lightId);
    int ListUserLights(std::vector<UserLightRecord>& lights);

    // New rgb_id, or -1.
    int AddKeyColor(const KeyColorRecord& color);
    // In one transaction, for each element: drop the rows of its (light, key_code) in
    // any profile, then insert it. Meant for user lights, whose light ids are unique.
    // True when every statement succeeded; otherwise nothing of the set is kept.
    bool ReplaceKeyColors(std::span<const KeyColorRecord> colors);
    // Updates the existing row of (profile, light, key_code).
    bool SetKeyColor(const KeyColorRecord& color);
    // The coloured rows (key_rgb above 0) of one colour set.
    int ListKeyColors(int profile, int light, std::vector<KeyColorRecord>& colors);
    // All rows of every set, or 0.
    int CountKeyColors();

    // Replaces the key's assignment in its profile. A key code of 0 changes nothing; when
    // macro_value and macro_value2 are both 0 the key is back to its default and no row
    // remains. The new key_id, else 0.
    int SetKeyAssignment(const KeyAssignmentRecord& assignment);
    int ListKeyAssignments(int profile, std::vector<KeyAssignmentRecord>& assignments);
    // The profile's assignments, then every macro and macro event of the store and the
    // autoincrement counters of every table.
    void ClearProfileMacros(int profile);
    // Every assignment of every profile, and every stored key colour set to 0.
    void ClearAllAssignmentsAndColors();

    // New macro_id, or -1.
    int AddMacro(std::string_view name, int playTimes, int delayType, int delayTime);
    bool RenameMacro(int macroId, std::string_view name);
    // Stores play_times, delay_type and delay_time of the macro with macro.macroId.
    bool SetMacroOptions(const MacroRecord& macro);
    // The macro, then (only when that worked) its events; true when both worked.
    bool DeleteMacro(int macroId);
    bool GetMacroPlayTimes(int macroId, int& playTimes);
    bool GetMacro(int macroId, MacroRecord& macro);
    int ListMacros(std::vector<MacroRecord>& macros);

    // New record_id, or -1.
    int AddMacroEvent(int macroId, int type, int recordIndex, std::string_view desc, int value);
    // In record_index order.
    int ListMacroEvents(int macroId, std::vector<MacroEventRecord>& events);
    bool DeleteMacroEvents(int macroId);
    // Events of all macros, or 0.
    int CountMacroEvents();

    // The music settings live in one row, profile 1 and layer_id 1, whatever profile is
    // current. AddMusicLayer creates a row with the default settings: new layer_id or -1.
    int AddMusicLayer(std::string_view name);
    int ListMusicLayers(std::vector<MusicLayerRecord>& layers);
    bool GetMusicLayer(MusicLayerRecord& layer);
    // Stores the settings of layer into row 1, whatever layer.layerId holds.
    bool SetMusicLayer(const MusicLayerRecord& layer);

private:
    friend class StoreWriteTransaction;

    enum class SchemaState { Complete, Empty, NotADatabase, Unusable };

    StoreQuery::Connection Queries() { return { m_connection, m_failures }; }
    SchemaState InspectSchema();
    bool HoldsAnySchemaObject();
    bool SetAsideAndCreate();
    void NoteFailure(const std::string& reason);
    // The thirteen schema statements and the defaults of profiles 1 to 5, in one
    // transaction; false when a schema statement failed.
    bool WriteSchemaAndDefaults();

    // Recursive like the critical section it stands for: opening runs the creation
    // and the creation the defaults, each of which takes the lock itself.
    mutable std::recursive_mutex m_lock;
    SQLiteDB m_connection;
    std::string m_path;
    StoreQuery::Failures m_failures;
    std::string m_setAsideNotice;
    bool m_open = false;
};
