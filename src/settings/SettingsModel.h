#pragma once

#include "platform/Store.h"
#include "platform/StoreDocument.h"
#include "settings/Autostart.h"
#include "settings/ControlState.h"
#include "settings/KeyValue.h"
#include "settings/Options.h"
#include "settings/SettingsTable.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// Something a settings pass has to tell the user (stored values of the wrong form skipped, a field the
// chosen scanner cannot fill replaced). The program shows it: a box in the window, a line on the command
// line.
struct SettingsNotice {
    enum class Severity { Information, Warning, Error };
    Severity Level;
    std::string Caption; // the box's title; empty for none
    std::string Text;
};

// The settings key below the per-user root.
inline constexpr const char* SettingsKeyPath = "\\Software\\Norvane\\TallyLink";

// The headless model of the settings window: every control that holds a setting, keyed by its
// control name, with its value and its enabled and visible state, and the two passes that move the
// settings between the controls, the store and the settings record it owns (Opts()). A window binds its
// widgets to it by name; the command line and the tests use it without a display. Whoever works by the
// settings (the connection, the typing, the formatting) is handed that record, so the model stays in
// place: it is neither copied nor moved.
class SettingsModel {
public:
    // Called with a control after its value, items, enabled or visible state changed, with TabSheet_Fields
    // when the read pass has loaded the field choices and with StringGrid_KeyMap when it has loaded the key
    // map.
    using ChangeHandler = std::function<void(ControlId control)>;
    using HandlerId = int;
    using NoticeHandler = std::function<void(const SettingsNotice& notice)>;

    SettingsModel();
    SettingsModel(const SettingsModel&) = delete;
    SettingsModel& operator=(const SettingsModel&) = delete;

    // Controls: every control id is one.
    const ControlState& Control(ControlId id) const { return m_controls[IndexOf(id)]; }
    bool Checked(ControlId id) const { return Control(id).Checked; }
    const std::string& Text(ControlId id) const { return Control(id).Text; }
    int ItemIndex(ControlId id) const { return Control(id).ItemIndex; }
    std::string ComboText(ControlId id) const; // the selected item, empty when none

    // Checking a radio button unchecks the others of its group.
    void SetChecked(ControlId id, bool checked);
    void SetText(ControlId id, const std::string& text);
    void SetItemIndex(ControlId id, int index);
    void SetItems(ControlId id, const std::vector<std::string>& items);
    void SetEnabled(ControlId id, bool enabled);
    void SetVisible(ControlId id, bool visible);
    void SetHint(ControlId id, const std::string& hint);
    // Listeners are called in the order they were added; a listener may change the model again.
    HandlerId AddChangeHandler(ChangeHandler handler);
    void RemoveChangeHandler(HandlerId id);

    // Variables that stand beside the controls.
    int WindowLeft() const { return m_windowLeft; }
    int WindowTop() const { return m_windowTop; }
    void SetWindowPosition(int left, int top);
    const std::string& SavedPort() const { return m_savedPort; }
    void SetPorts(const std::vector<std::string>& ports); // the items of ComboBox_Port
    OptionsRecord& Opts() { return m_options; }
    const OptionsRecord& Opts() const { return m_options; }

    // The model-dependent controls: "Time/Date" in the field lists only for the R-4020, and the model list.
    void ApplyScannerModel();

    // A length field left by the user: a number within its range is taken, anything else restores the
    // field; the range message when refused, for the window to show.
    std::optional<std::string> ExitLengthField(ControlId control);

    // Where the notices of this model go (always also into the log); without a handler, to standard error.
    void SetNoticeHandler(NoticeHandler handler) { m_noticeHandler = std::move(handler); }
    void Tell(const SettingsNotice& notice) const;

    // The passes between the controls and the store. The record follows every change of a control by itself;
    // these only move values. The read takes every stored value; the write stores only the values that
    // changed here since they were last read or stored, onto the file as it is then, so a value another
    // program stored meanwhile stays unless this one changed it too. A read keeps the port selected.
    void ReadWindowsRegistry();
    bool UpdateWindowsRegistry(); // false when the settings could not be saved
    // Stores this one setting alone, for a command that changed only it (StoreOneSetting.cpp).
    bool StoreOneSetting(const SettingRow& row);
    bool ReadingRegistry() const { return m_readingRegistry; }

    // Works on values in memory instead of the store for the rest of this model's life: nothing is
    // saved and no autostart entry is written.
    void UseMemoryStore(std::shared_ptr<StoreKeyData> values);
    // Opens the settings key this model works on (the store's, or the values in memory).
    std::unique_ptr<StoreKey> OpenSettingsKey(bool create) const;
    // The program that the autostart entry written with the settings starts. Only the tray program sets
    // it, to itself; without it (the command line, the tests) no autostart entry is written.
    void SetProgramPath(const std::string& path) { m_programPath = path; }

    // One setting as the write pass would store it, and its display form ("1", "220", the text, hex bytes).
    KeyValue CurrentValue(const SettingRow& row) const;
    std::string DisplayValue(const SettingRow& row) const;
    // Sets one setting from its display form by the rules of reading it back (a length by its range
    // check); the message when the text is refused.
    std::optional<std::string> SetFromDisplay(const SettingRow& row, const std::string& text);

private:
    ControlState& Mutable(ControlId id) { return m_controls[IndexOf(id)]; }
    void Notify(ControlId id);
    void WriteAutostartEntry();
    // The store's notices (a damaged file moved aside), to the handler.
    void ShowStoreNotices() const;
    void RememberAutostartState(bool saved);
    // The values that tell who stored the settings: system, version, time, ports and the port chosen.
    KeyValueList InformationValues() const;
    void WriteSetting(StoreKey& key, const SettingRow& row) const;
    void RefreshGroup(SettingGroup group);
    void RefreshOptions();
    // True when the setting differs from the value this model last read or stored (or none was there).
    bool ChangedHere(const SettingRow& row) const;
    void RememberStored(const StoreKey& key, const std::string& name);
    void RememberStored(const SettingRow& row);
    // Applies one stored value to its control; the problem text when the value has the wrong form.
    std::optional<std::string> ReadSetting(const StoreKey& key, const SettingRow& row);
    void ReadRow(const StoreKey& key, const SettingRow& row, std::vector<std::string>& problems);
    void ApplyText(const SettingRow& row, const std::string& text);
    void ApplyLength(const SettingRow& row, int number);
    void ApplyInt(const SettingRow& row, std::int32_t value);
    void ApplyModelByte(const std::string& bytes);
    void ApplyKeyMap(const std::string& bytes);

    OptionsRecord m_options;
    std::array<ControlState, ControlCount> m_controls;
    std::map<ControlId, std::string> m_radioGroups;                  // radio button -> its group
    std::array<std::optional<SettingGroup>, ControlCount> m_groupOf; // the record's group a control feeds
    std::map<std::string, KeyValue> m_stored; // value name -> the value as last read or stored
    std::vector<std::pair<HandlerId, ChangeHandler>> m_handlers;
    HandlerId m_nextHandlerId = 1;
    NoticeHandler m_noticeHandler;
    int m_windowLeft = 220;
    int m_windowTop = 107;
    std::string m_savedPort;
    bool m_readingRegistry = false;
    std::shared_ptr<StoreKeyData> m_memoryStore;
    std::string m_programPath;
    // The store file and desktop entry as they were when the autostart entry was last known to be in
    // place: while both are unchanged it need not be looked at again.
    bool m_autostartConfirmed = false;
    FileStamp m_storeStamp, m_entryStamp;
};

// The key map as the store holds it: 32 entries of key (little-endian), flags and spare byte.
std::string KeyMapBytes(const KeyMapTable& table);

} // namespace tp
