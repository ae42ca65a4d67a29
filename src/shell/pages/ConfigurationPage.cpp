#include "shell/pages/ConfigurationPage.h"

#include "settings/SettingsModel.h"
#include "shell/ControlWidget.h"
#include "shell/pages/FieldExitChecks.h"
#include "shell/pages/FieldSetupPage.h"
#include "shell/pages/GeneralPage.h"
#include "shell/pages/HeaderTrailerF10.h"
#include "shell/pages/PageBuilder.h"
#include "shell/pages/SymbologyPage.h"
#include "shell/pages/WrappingTabBar.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

constexpr int ConfigurationPageIndex = 3;

struct SubPage {
    QWidget* (*create)();
    const char* caption;
};

// The symbology pages whose help topic the page control takes while they are shown.
bool TopicFollowsPage(const QWidget* page) {
    using C = ControlId;
    const std::optional<ControlId> id = ControlOf(page);
    return id && (*id == C::TabSheet_UPCA || *id == C::TabSheet_UPCE || *id == C::TabSheet_EAN13 ||
                  *id == C::TabSheet_EAN8 || *id == C::TabSheet_ISBN || *id == C::TabSheet_ISSN);
}

} // namespace

QWidget* CreateConfigurationPage(SettingsModel& model, QWidget* parent) {
    auto* content = new QWidget(parent);
    content->setObjectName(QStringLiteral("ConfigurationContent"));
    auto* tabs = new QTabWidget;
    SetControlName(tabs, ControlId::PageControl_Configuration);
    tabs->setAccessibleName(QStringLiteral("Configuration"));
    tabs->addTab(NewGeneralPage(), QStringLiteral("General"));
    tabs->addTab(NewFieldSetupPage(model), QStringLiteral("Field Setup"));
    const SubPage symbologies[] = {
        {NewCode128Page, "Code 128"}, {NewCode39Page, "Code 39"},  {NewCode93Page, "Code 93"},
        {NewCodabarPage, "Codabar"},  {NewITFPage, "Int. 2 of 5"}, {NewUPCAPage, "UPC-A"},
        {NewUPCEPage, "UPC-E"},       {NewEAN13Page, "EAN-13"},    {NewEAN8Page, "EAN-8"},
        {NewISBNPage, "ISBN"},        {NewISSNPage, "ISSN"}};
    for (const SubPage& page : symbologies)
        tabs->addTab(page.create(), QString::fromLatin1(page.caption));
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
        QWidget* page = tabs->widget(index);
        if (page && TopicFollowsPage(page))
            SetHelpTopic(tabs, HelpTopicOf(page));
    });

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new WrappingTabBar(tabs, model));
    column->addWidget(tabs);

    InstallFieldExitChecks(model, content);
    InstallHeaderTrailerF10(model, content);
    return content;
}

void ShowFieldSetup(SettingsModel& model, QWidget* configurationPage) {
    model.SetItemIndex(ControlId::PageControl_Main, ConfigurationPageIndex);
    auto* tabs = RequireControl<QTabWidget>(configurationPage, ControlId::PageControl_Configuration);
    tabs->setCurrentWidget(RequireControlWidget(tabs, ControlId::TabSheet_Fields));
}

} // namespace tp::shell
