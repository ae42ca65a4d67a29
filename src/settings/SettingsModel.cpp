#include "settings/SettingsModel.h"

#include "common/CheckRange.h"
#include "common/Hex.h"
#include "common/Version.h"
#include "platform/StoreFile.h"
#include "settings/ControlGroups.h"
#include "settings/DebugLog.h"
#include "settings/InfoValues.h"
#include "settings/MemoryStoreKey.h"
#include "settings/PageRules.h"
#include "settings/RegWrites.h"
#include "settings/TimeDateFields.h"
#include "settings/WindowControls.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace tp {
namespace {

constexpr int MainPageCount = 5;
constexpr int LastStoredPage = 3; // the R-4020 page is shown only for that model; it is not restored
const char* const TimeDateItem = "Time/Date";

std::string ExpectedForm(SettingKind kind) {
    switch (kind) {
    case SettingKind::Bool:
    case SettingKind::Int:
        return "a number (dword)";
    case SettingKind::Text:
    case SettingKind::Table:
        return "a byte block of at most 128 bytes";
    case SettingKind::Byte:
        return "a byte block of at most 1 byte";
    }
    return {};
}

std::string FoundForm(const StoreKey& key, const std::string& name) {
    switch (key.TypeOf(name)) {
    case StoreValueType::DWord:
        return "a number (dword)";
    case StoreValueType::Binary:
        return "a byte block of " + std::to_string(key.SizeOf(name)) + " bytes";
    case StoreValueType::Text:
        return "a text";
    case StoreValueType::None:
        break;
    }
    return "a value of an unknown type";
}

std::size_t MaxBytes(SettingKind kind) {
    switch (kind) {
    case SettingKind::Byte:
        return 1;
    case SettingKind::Table:
        return 128;
    default:
        return MaxStoredTextLength;
    }
}

// The rows in the order of the read pass: by stage, in table order within a stage.
std::vector<const SettingRow*> ReadOrder() {
    std::vector<const SettingRow*> rows;
    for (const auto& row : SettingsTable())
        rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SettingRow* a, const SettingRow* b) { return a->ReadStage < b->ReadStage; });
    return rows;
}

// Byte pairs, spaces and commas between them allowed.
std::optional<std::string> ParseHexBytes(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c != ' ' && c != ',')
            digits += c;
    return BytesFromHex(digits);
}

std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The next store writes the defaults over the skipped values: the file as it was is kept first, so that a
// value of a form an older or newer program wrote can still be recovered.
std::string StoreCopyNote() {
    if (const auto copy = KeepStoreCopy("wrong-form"))
        return "\r\nThey are replaced by their defaults when the settings are next stored. The settings as "
               "they were are kept in " +
               *copy + ".";
    return "\r\nThey are replaced by their defaults when the settings are next stored; a copy of the "
           "settings "
           "as they were could not be kept: " +
           LastStoreProblem() + ".";
}

} // namespace

std::string KeyMapBytes(const KeyMapTable& table) {
    std::string bytes;
    for (const auto& entry : table) {
        bytes += static_cast<char>(entry.Key & 0xFF);
        bytes += static_cast<char>(entry.Key >> 8);
        bytes += static_cast<char>(entry.Flags);
        bytes += static_cast<char>(entry.Spare);
    }
    return bytes;
}

SettingsModel::SettingsModel() {
    std::array<bool, ControlCount> known{};
    const auto add = [&](ControlId id, ControlState state) {
        if (known[IndexOf(id)])
            throw std::logic_error("control " + std::string(ControlName(id)) + " is listed twice");
        known[IndexOf(id)] = true;
        m_controls[IndexOf(id)] = std::move(state);
    };
    for (const auto& row : SettingsTable()) {
        if (!row.Control)
            continue; // a variable, not a control
        ControlState state;
        switch (row.Binding) {
        case SettingBinding::Checked:
            state.Checked = row.DefaultInt != 0;
            if (!row.RadioGroup.empty())
                m_radioGroups[*row.Control] = row.RadioGroup;
            break;
        case SettingBinding::Text:
        case SettingBinding::Length:
            state.Text = row.DefaultText;
            break;
        case SettingBinding::ItemIndex:
            state.Items = {"", "Barcode", "User ID", "Serialnumber"};
            state.ItemIndex = row.DefaultInt;
            break;
        case SettingBinding::ActivePage:
            state.Items = {"Setup", "Download", "Keyboard", "Configuration", "R-4020"};
            state.ItemIndex = 0;
            break;
        default:
            break;
        }
        add(*row.Control, std::move(state));
        if (row.ToOptions)
            m_groupOf[IndexOf(*row.Control)] = row.Group;
    }
    for (const auto& [id, state] : WindowControls())
        add(id, state);
    for (const ControlId id : AllControls())
        if (!known[IndexOf(id)])
            throw std::logic_error("control " + std::string(ControlName(id)) +
                                   " has no setting or window state");

    // Read-only fields, and the enabled states that the initial ticks settle: identifiers off, one header
    // and trailer for all symbologies, no check digit calculation, no "other" separator.
    using C = ControlId;
    for (const ControlId id :
         {C::Edit_SetupSN, C::Edit_SetupFirmware, C::Edit_GeneralExportSeparator, C::CheckBox_Code39CDInclude,
          C::CheckBox_ITFCDInclude, C::CheckBox_CodabarCDInclude})
        Mutable(id).Enabled = false;
    for (const SymbologyControls& page : SymbologyPages)
        for (const ControlId id :
             {page.Header, page.Trailer, page.HeaderText, page.TrailerText, page.BarcodeID})
            Mutable(id).Enabled = false;
    RefreshOptions();
    InstallPageRules(*this);
}

std::string SettingsModel::ComboText(ControlId id) const {
    const ControlState& state = Control(id);
    if (state.ItemIndex < 0 || state.ItemIndex >= static_cast<int>(state.Items.size()))
        return {};
    return state.Items[state.ItemIndex];
}

SettingsModel::HandlerId SettingsModel::AddChangeHandler(ChangeHandler handler) {
    m_handlers.emplace_back(m_nextHandlerId, std::move(handler));
    return m_nextHandlerId++;
}

void SettingsModel::RemoveChangeHandler(HandlerId id) {
    std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
}

void SettingsModel::Notify(ControlId name) {
    if (const auto group = m_groupOf[IndexOf(name)])
        RefreshGroup(*group);
    // A copy, so that a listener may add or remove listeners while it is called.
    const auto handlers = m_handlers;
    for (const auto& [id, handler] : handlers)
        handler(name);
}

void SettingsModel::SetChecked(ControlId name, bool checked) {
    ControlState& state = Mutable(name);
    if (state.Checked == checked)
        return;
    state.Checked = checked;
    if (checked) {
        const auto group = m_radioGroups.find(name);
        if (group != m_radioGroups.end()) {
            for (const auto& [other, otherGroup] : m_radioGroups) {
                if (other != name && otherGroup == group->second && Control(other).Checked) {
                    Mutable(other).Checked = false;
                    Notify(other);
                }
            }
        }
    }
    Notify(name);
}

void SettingsModel::SetText(ControlId name, const std::string& text) {
    ControlState& state = Mutable(name);
    if (state.Text == text)
        return;
    state.Text = text;
    Notify(name);
}

void SettingsModel::SetItemIndex(ControlId name, int index) {
    ControlState& state = Mutable(name);
    if (index < -1 || index >= static_cast<int>(state.Items.size()))
        index = -1;
    if (state.ItemIndex == index)
        return;
    state.ItemIndex = index;
    Notify(name);
}

void SettingsModel::SetItems(ControlId name, const std::vector<std::string>& items) {
    ControlState& state = Mutable(name);
    state.Items = items;
    if (state.ItemIndex >= static_cast<int>(items.size()))
        state.ItemIndex = -1;
    Notify(name);
}

void SettingsModel::SetEnabled(ControlId name, bool enabled) {
    ControlState& state = Mutable(name);
    if (state.Enabled == enabled)
        return;
    state.Enabled = enabled;
    Notify(name);
}

void SettingsModel::SetVisible(ControlId name, bool visible) {
    ControlState& state = Mutable(name);
    if (state.Visible == visible)
        return;
    state.Visible = visible;
    Notify(name);
}

void SettingsModel::SetHint(ControlId name, const std::string& hint) {
    ControlState& state = Mutable(name);
    if (state.Hint == hint)
        return;
    state.Hint = hint;
    Notify(name);
}

void SettingsModel::SetWindowPosition(int left, int top) {
    m_windowLeft = left;
    m_windowTop = top;
}

void SettingsModel::SetPorts(const std::vector<std::string>& ports) {
    SetItems(ControlId::ComboBox_Port, ports);
}

void SettingsModel::ApplyScannerModel() {
    const bool r4020 = m_options.ScannerModel == ScannerModel::R4020;
    std::vector<int> lostTimeDate;
    for (int i = 1; i <= static_cast<int>(FieldLists.size()); ++i) {
        const ControlId name = FieldLists[i - 1];
        ControlState& field = Mutable(name);
        const bool hasTimeDate = field.Items.size() > 4;
        if (r4020 && !hasTimeDate) {
            field.Items.push_back(TimeDateItem);
            Notify(name);
        } else if (!r4020 && hasTimeDate) {
            field.Items.resize(4);
            if (field.ItemIndex >= 4) {
                field.ItemIndex = 0;
                lostTimeDate.push_back(i);
            }
            Notify(name);
        }
    }
    // The read pass settles the fields it reads itself, from the stored choices.
    if (!m_readingRegistry)
        for (const int field : lostTimeDate)
            ReplaceTimeDateField(*this, field);
    SetItemIndex(ControlId::ComboBox_ScannerModel, InfoOf(m_options.ScannerModel).ListIndex);
}

std::optional<std::string> SettingsModel::ExitLengthField(ControlId control) {
    const auto& table = SettingsTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const SettingRow& r) {
        return r.Binding == SettingBinding::Length && r.Control == control;
    });
    if (row == table.end())
        throw std::out_of_range("no length field named " + std::string(ControlName(control)));
    DebugWrite(std::string(ControlName(control)) + "Exit();");
    std::string text = Text(control);
    const auto refused = CheckRange(text, row->LengthMin, row->LengthMax, m_options.*(row->Length));
    SetText(control, text);
    return refused;
}

void SettingsModel::ShowStoreNotices() const {
    // Each went to standard error already; a window shows them too.
    for (const std::string& text : TakeStoreNotices()) {
        DebugWrite(text);
        if (m_noticeHandler)
            m_noticeHandler({SettingsNotice::Severity::Warning, "Tallyport", text});
    }
}

void SettingsModel::Tell(const SettingsNotice& notice) const {
    DebugWrite(notice.Text);
    if (m_noticeHandler) {
        m_noticeHandler(notice);
        return;
    }
    // No window to show it: a line on standard error, so a command run from a script still says it.
    if (notice.Caption.empty())
        std::fprintf(stderr, "%s\n", notice.Text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", notice.Caption.c_str(), notice.Text.c_str());
    std::fflush(stderr);
}

void SettingsModel::UseMemoryStore(std::shared_ptr<StoreKeyData> values) {
    m_memoryStore = std::move(values);
}

std::unique_ptr<StoreKey> SettingsModel::OpenSettingsKey(bool create) const {
    if (m_memoryStore)
        return std::make_unique<MemoryStoreKey>(m_memoryStore);
    return StoreKey::Open(SettingsKeyPath, create);
}

void SettingsModel::WriteAutostartEntry() {
    if (m_memoryStore || m_programPath.empty())
        return;
    if (m_autostartConfirmed && StampOf(StoreFile::DefaultPath()) == m_storeStamp &&
        StampOf(AutostartEntryPath()) == m_entryStamp)
        return;
    m_autostartConfirmed = WriteAutostart(m_programPath);
}

void SettingsModel::RememberAutostartState(bool saved) {
    m_autostartConfirmed = m_autostartConfirmed && saved;
    if (m_autostartConfirmed) {
        m_storeStamp = StampOf(StoreFile::DefaultPath());
        m_entryStamp = StampOf(AutostartEntryPath());
    }
}

KeyValueList SettingsModel::InformationValues() const {
    const auto text = [](const char* name, std::string value) {
        return KeyValue{name, StoreValueType::Text, 0, std::move(value)};
    };
    return {text("O", OperatingSystemText()), text("A", ProductVersion), text("D", WriteTimeText()),
            text("P", PortListText(Control(ControlId::ComboBox_Port).Items)),
            text("C", ComboText(ControlId::ComboBox_Port))};
}

KeyValue SettingsModel::CurrentValue(const SettingRow& row) const {
    KeyValue value{row.Name, StoreValueType::DWord, 0, {}};
    auto dword = [&](std::int64_t number) { value.DWord = static_cast<std::uint32_t>(number); };
    auto bytes = [&](std::string data) {
        value.Type = StoreValueType::Binary;
        value.Bytes = std::move(data);
    };
    switch (row.Binding) {
    case SettingBinding::Checked:
        dword(Checked(*row.Control) ? 1 : 0);
        break;
    case SettingBinding::Text:
    case SettingBinding::Length:
        bytes(Text(*row.Control));
        break;
    case SettingBinding::ItemIndex:
        dword(ItemIndex(*row.Control));
        break;
    case SettingBinding::WindowLeft:
        dword(m_windowLeft);
        break;
    case SettingBinding::WindowTop:
        dword(m_windowTop);
        break;
    case SettingBinding::PortText:
        bytes(ComboText(*row.Control));
        break;
    case SettingBinding::Mode:
        dword(m_options.KeyboardWedgeMode);
        break;
    case SettingBinding::ActivePage: {
        const int page = ItemIndex(*row.Control);
        dword(page <= LastStoredPage ? page : 0);
        break;
    }
    case SettingBinding::ModelByte:
        bytes(std::string(1, LetterOf(m_options.ScannerModel)));
        break;
    case SettingBinding::KeyMap:
        bytes(KeyMapBytes(m_options.KeyMap));
        break;
    }
    return value;
}

void SettingsModel::WriteSetting(StoreKey& key, const SettingRow& row) const {
    const KeyValue value = CurrentValue(row);
    switch (row.Kind) {
    case SettingKind::Bool:
        RegBool(key, row.Name, value.DWord != 0);
        break;
    case SettingKind::Int:
        RegInt(key, row.Name, static_cast<std::int32_t>(value.DWord));
        break;
    case SettingKind::Text:
        RegStr(key, row.Name, value.Bytes);
        break;
    case SettingKind::Byte:
    case SettingKind::Table:
        key.WriteBinary(row.Name, value.Bytes);
        break;
    }
}

void SettingsModel::RefreshGroup(SettingGroup group) {
    ResetGroupOptions(group, m_options);
    for (const auto& row : SettingsTable())
        if (row.Group == group && row.ToOptions)
            row.ToOptions(m_options, Control(*row.Control));
}

void SettingsModel::RefreshOptions() {
    const auto& table = SettingsTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (i + 1 == table.size() || table[i + 1].Group != table[i].Group)
            RefreshGroup(table[i].Group);
}

bool SettingsModel::ChangedHere(const SettingRow& row) const {
    const auto stored = m_stored.find(row.Name);
    if (stored == m_stored.end())
        return true;
    const KeyValue current = CurrentValue(row);
    return current.Type != stored->second.Type || current.DWord != stored->second.DWord ||
           current.Bytes != stored->second.Bytes;
}

void SettingsModel::RememberStored(const StoreKey& key, const std::string& name) {
    KeyValue value{name, key.TypeOf(name), 0, {}};
    switch (value.Type) {
    case StoreValueType::DWord:
        value.DWord = *key.ReadDWord(name);
        break;
    case StoreValueType::Binary:
        value.Bytes = *key.ReadBinary(name);
        break;
    case StoreValueType::Text:
        value.Bytes = *key.ReadText(name);
        break;
    case StoreValueType::None:
        m_stored.erase(name);
        return;
    }
    m_stored[name] = std::move(value);
}

void SettingsModel::RememberStored(const SettingRow& row) {
    m_stored[row.Name] = CurrentValue(row);
}

bool SettingsModel::UpdateWindowsRegistry() {
    DebugWrite("UpdateWindowsRegistry();");
    if (m_readingRegistry)
        return true;
    WriteAutostartEntry();
    auto key = OpenSettingsKey(true);
    ShowStoreNotices();
    bool saved = false;
    std::vector<const SettingRow*> changed;
    const KeyValueList information = InformationValues();
    if (key) {
        for (const auto& row : SettingsTable())
            if (ChangedHere(row))
                changed.push_back(&row);
        // The time of writing alone is no change; a new version, system or port list is.
        const bool newInformation =
            std::any_of(information.begin(), information.end(), [&](const KeyValue& v) {
                const auto stored = m_stored.find(v.Name);
                return v.Name != "D" && (stored == m_stored.end() || stored->second.Bytes != v.Bytes);
            });
        if (!changed.empty() || newInformation)
            for (const KeyValue& value : information)
                WriteValue(*key, value);
        for (const SettingRow* row : changed)
            WriteSetting(*key, *row);
        DebugWrite("UpdateWindowsRegistry(): try-end;");
    }
    DebugWrite("UpdateWindowsRegistry(): try-finally;");
    if (key)
        saved = key->Close();
    if (saved) {
        for (const SettingRow* row : changed)
            RememberStored(*row);
        for (const KeyValue& value : information)
            m_stored[value.Name] = value;
    }
    if (!m_memoryStore)
        RememberAutostartState(saved);
    return saved;
}

void SettingsModel::ApplyText(const SettingRow& row, const std::string& text) {
    if (row.Binding == SettingBinding::PortText) {
        m_savedPort = text;
        return;
    }
    SetText(*row.Control, row.Cut > 0 ? text.substr(0, row.Cut) : text);
}

void SettingsModel::ApplyLength(const SettingRow& row, int number) {
    if (number >= row.LengthMin && number <= row.LengthMax)
        m_options.*(row.Length) = static_cast<std::uint8_t>(number);
    SetText(*row.Control, std::to_string(m_options.*(row.Length)));
}

void SettingsModel::ApplyInt(const SettingRow& row, std::int32_t value) {
    switch (row.Binding) {
    case SettingBinding::Checked:
        SetChecked(*row.Control, value != 0);
        break;
    case SettingBinding::Mode:
        m_options.KeyboardWedgeMode = value != 0 ? 1 : 0;
        break;
    case SettingBinding::ItemIndex: {
        const int count = static_cast<int>(Control(*row.Control).Items.size());
        SetItemIndex(*row.Control, value >= 0 && value < count ? value : 0);
        break;
    }
    case SettingBinding::ActivePage:
        if (value >= 0 && value < MainPageCount)
            SetItemIndex(*row.Control, value);
        break;
    default:
        break;
    }
}

void SettingsModel::ApplyModelByte(const std::string& bytes) {
    if (!bytes.empty())
        m_options.ScannerModel = ScannerModelFromLetter(static_cast<std::uint8_t>(bytes[0]));
    ApplyScannerModel();
}

void SettingsModel::ApplyKeyMap(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size() && i < 128; ++i) {
        KeyMapEntry& entry = m_options.KeyMap[i / 4];
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        switch (i % 4) {
        case 0:
            entry.Key = static_cast<std::uint16_t>((entry.Key & 0xFF00) | byte);
            break;
        case 1:
            entry.Key = static_cast<std::uint16_t>((entry.Key & 0x00FF) | (byte << 8));
            break;
        case 2:
            entry.Flags = byte;
            break;
        default:
            entry.Spare = byte;
            break;
        }
    }
    Notify(ControlId::StringGrid_KeyMap);
}

std::optional<std::string> SettingsModel::ReadSetting(const StoreKey& key, const SettingRow& row) {
    const bool dwordKind = row.Kind == SettingKind::Bool || row.Kind == SettingKind::Int;
    const auto type = key.TypeOf(row.Name);
    const bool rightType = dwordKind ? type == StoreValueType::DWord : type == StoreValueType::Binary;
    if (!rightType || (!dwordKind && key.SizeOf(row.Name) > MaxBytes(row.Kind)))
        return row.Name + ": expected " + ExpectedForm(row.Kind) + ", found " + FoundForm(key, row.Name);

    if (dwordKind) {
        ApplyInt(row, static_cast<std::int32_t>(*key.ReadDWord(row.Name)));
        return std::nullopt;
    }
    const std::string bytes = *key.ReadBinary(row.Name);
    switch (row.Binding) {
    case SettingBinding::Length:
        ApplyLength(row, FieldNumber(bytes));
        break;
    case SettingBinding::ModelByte:
        ApplyModelByte(bytes);
        break;
    case SettingBinding::KeyMap:
        ApplyKeyMap(bytes);
        break;
    default:
        ApplyText(row, bytes);
        break;
    }
    return std::nullopt;
}

void SettingsModel::ReadRow(const StoreKey& key, const SettingRow& row, std::vector<std::string>& problems) {
    if (row.Binding == SettingBinding::WindowTop)
        return; // read together with the left edge
    if (row.Binding == SettingBinding::WindowLeft) {
        for (const char* name : {"WindowXPos", "WindowYPos"})
            if (key.HasValue(name) && key.TypeOf(name) != StoreValueType::DWord)
                problems.push_back(std::string(name) + ": expected " + ExpectedForm(SettingKind::Int) +
                                   ", found " + FoundForm(key, name));
        const auto left = key.ReadDWord("WindowXPos");
        const auto top = key.ReadDWord("WindowYPos");
        if (left && top)
            SetWindowPosition(static_cast<std::int32_t>(*left), static_cast<std::int32_t>(*top));
        return;
    }
    if (!key.HasValue(row.Name)) {
        // The model byte is read even when missing: that keeps the model but still settles the lists.
        if (row.Binding == SettingBinding::ModelByte)
            ApplyModelByte({});
        return;
    }
    if (auto problem = ReadSetting(key, row))
        problems.push_back(std::move(*problem));
}

void SettingsModel::ReadWindowsRegistry() {
    DebugWrite("ReadWindowsRegistry();");
    m_readingRegistry = true;
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{m_readingRegistry};

    // A reload keeps the port the window holds; only a list with nothing chosen yet starts at its first.
    if (ItemIndex(ControlId::ComboBox_Port) < 0)
        SetItemIndex(ControlId::ComboBox_Port, Control(ControlId::ComboBox_Port).Items.empty() ? -1 : 0);
    auto key = OpenSettingsKey(true);
    ShowStoreNotices();
    std::vector<std::string> problems;
    if (key) {
        const auto rows = ReadOrder();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ReadRow(*key, *rows[i], problems);
            RememberStored(*key, rows[i]->Name);
            // The field choices are complete: the output fields are worked out again and repainted.
            const bool lastOfStage = i + 1 == rows.size() || rows[i + 1]->ReadStage != rows[i]->ReadStage;
            if (rows[i]->ReadStage == ReadStage::Fields && lastOfStage) {
                ReplaceStoredTimeDateFields(*this, *key);
                Notify(ControlId::TabSheet_Fields);
            }
        }
        for (const KeyValue& value : InformationValues())
            RememberStored(*key, value.Name);
        DebugWrite("ReadWindowsRegistry(): try-end;");
    }
    DebugWrite("ReadWindowsRegistry(): try-finally;");
    if (key)
        key->Close();
    m_readingRegistry = false;

    if (!problems.empty()) {
        std::string text = "These stored settings do not have the expected form and were skipped:";
        for (const auto& problem : problems)
            text += "\r\n" + problem;
        if (!m_memoryStore)
            text += StoreCopyNote();
        Tell({SettingsNotice::Severity::Error, "Tallyport", text});
    }
}

std::string SettingsModel::DisplayValue(const SettingRow& row) const {
    const KeyValue value = CurrentValue(row);
    switch (row.Kind) {
    case SettingKind::Bool:
        return value.DWord != 0 ? "1" : "0";
    case SettingKind::Int:
        return std::to_string(static_cast<std::int32_t>(value.DWord));
    case SettingKind::Text:
        // Without a port list (the command line looks for no ports) the port is the one stored.
        if (row.Binding == SettingBinding::PortText && value.Bytes.empty())
            return m_savedPort;
        return value.Bytes;
    case SettingKind::Byte:
        return IsChosen(m_options.ScannerModel) ? value.Bytes : std::string("0");
    case SettingKind::Table:
        return HexBytes(value.Bytes);
    }
    return {};
}

std::optional<std::string> SettingsModel::SetFromDisplay(const SettingRow& row, const std::string& text) {
    switch (row.Kind) {
    case SettingKind::Bool:
        if (text != "0" && text != "1" && text != "true" && text != "false")
            return row.Name + " takes 0 or 1";
        ApplyInt(row, text == "1" || text == "true" ? 1 : 0);
        return std::nullopt;
    case SettingKind::Int: {
        const auto number = ParseInt(text);
        if (!number)
            return row.Name + " takes a whole number";
        if (row.Binding == SettingBinding::WindowLeft)
            SetWindowPosition(*number, m_windowTop);
        else if (row.Binding == SettingBinding::WindowTop)
            SetWindowPosition(m_windowLeft, *number);
        else if (row.Binding == SettingBinding::ItemIndex || row.Binding == SettingBinding::ActivePage) {
            const int count = row.Binding == SettingBinding::ActivePage
                                  ? LastStoredPage + 1
                                  : static_cast<int>(Control(*row.Control).Items.size());
            if (*number < 0 || *number >= count)
                return row.Name + " takes 0.." + std::to_string(count - 1);
            SetItemIndex(*row.Control, *number);
        } else
            ApplyInt(row, *number);
        return std::nullopt;
    }
    case SettingKind::Text:
        if (row.Binding == SettingBinding::Length) {
            std::string field = text;
            if (auto refused = CheckRange(field, row.LengthMin, row.LengthMax, m_options.*(row.Length)))
                return refused;
            SetText(*row.Control, field);
            return std::nullopt;
        }
        if (row.Binding == SettingBinding::PortText)
            return row.Name + " is the port of the last run and is set by choosing a port";
        if (text.size() > MaxStoredTextLength)
            return row.Name + " takes at most 128 characters";
        ApplyText(row, text);
        return std::nullopt;
    case SettingKind::Byte:
        if (text != "R" && text != "Q" && text != "" && text != "0")
            return row.Name + " takes R (R-4020), Q (R-4080) or 0 (none)";
        m_options.ScannerModel =
            text.empty() ? ScannerModel::None : ScannerModelFromLetter(static_cast<std::uint8_t>(text[0]));
        ApplyScannerModel();
        return std::nullopt;
    case SettingKind::Table: {
        const auto bytes = ParseHexBytes(text);
        if (!bytes || bytes->size() != 128)
            return row.Name + " takes 128 bytes as hexadecimal pairs";
        ApplyKeyMap(*bytes);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace tp
