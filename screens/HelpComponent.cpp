/*
 * Fills the help screen with the rules of one game. LoadGameHelp settles which game is meant,
 * loads its definition, lets RulesOf turn that into text, adds the how-to text if there is one,
 * and passes the whole to LoadText for display. The game's file name and title live in the
 * application context, so the table can choose the game before this screen exists.
 */
#include "screens/HelpComponent.h"

#include "engine/game/SolGame.h"
#include "engine/rules/RulesText.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"

#include <QQuickItem>

namespace Felt {

// Returns a reference, so callers choose the game by assigning to it.
QString& HelpComponent::gameFile() {
    return AppContext::Current().helpGameFile;
}

QString& HelpComponent::gameTitle() {
    return AppContext::Current().helpGameTitle;
}

namespace {

const QString howToHeading = QStringLiteral("<b>How to play</b>\n");

} // namespace

QString HelpComponent::HowToPlay(const QString& game) {
    QString text = Platform::Resources::LoadText(
        QStringLiteral("games/") + StatsComponent::_gameId(game) + QStringLiteral(".howto"));
    // A missing how-to becomes an empty string, and the caller then leaves out the heading too.
    return text.isNull() ? QString() : text.trimmed();
}

QString HelpComponent::RulesOf(const QString& definition, QString* title) {
    // The plain game class on purpose: the rules describe the definition, whatever logic a
    // variant adds on top.
    SolitaireEngine::SolGame game;
    game.LoadText(definition.toStdString());
    game.NewGame(0);
    // The title is optional: a caller that wants only the rules passes null.
    if (title) *title = QString::fromStdString(game.title);
    return QString::fromStdString(SolitaireEngine::RulesText(game));
}

void HelpComponent::LoadGameHelp() {
    // Opened before any game was chosen, the screen explains the game the table would deal.
    if (gameFile().isEmpty())
        gameFile() = PreferenceStore::Shared().GetString(
            PreferenceKeys::defaultGame, QString::fromLatin1(PreferenceKeys::defaultGameFallback));
    QString definition = Platform::Resources::LoadText(QStringLiteral("games/") +
                                                       StatsComponent::_gameId(gameFile()));
    // Without a definition the title and the text on screen stay as they were.
    if (definition.isNull()) return;
    QString title;
    QString text = RulesOf(definition, &title);
    gameTitle() = title;
    if (QQuickItem* t = GetScene().FindWidget(QStringLiteral("Text_Title")))
        t->setProperty("text", title);
    if (QString howTo = HowToPlay(gameFile()); !howTo.isEmpty()) text += howToHeading + howTo;
    LoadText(text);
}

void HelpComponent::LoadText(const QString& text) {
    Platform::Scene& scene = GetScene();
    if (QQuickItem* help = scene.FindWidget(QStringLiteral("HelpText"))) {
        // The widget reads rich text, where only a break tag ends a line.
        QString rich = text.toHtmlEscaped();
        // Everything is escaped first and only the bold tags are put back, so an ampersand or
        // angle bracket elsewhere in the text shows as written.
        rich.replace(QStringLiteral("&lt;b&gt;"), QStringLiteral("<b>"));
        rich.replace(QStringLiteral("&lt;/b&gt;"), QStringLiteral("</b>"));
        // Breaks go in last; added before the escaping they would show up as text.
        rich.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        help->setProperty("text", rich);
    }
    // Asked for after the text is set, so the layout works with the new height.
    if (QQuickItem* content = scene.FindWidget(QStringLiteral("Content")))
        QMetaObject::invokeMethod(content, "forceLayout");
}

} // namespace Felt
