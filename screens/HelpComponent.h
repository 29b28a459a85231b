#pragma once

#include "platform/Component.h"

#include <QString>

namespace Felt {

// The rules screen: the rules of the selected game, written from its definition, then the
// game's own "How to play" text.
class HelpComponent : public Platform::Component {
public:
    // The game whose rules are shown, set by the selection screen, and the title the help screen
    // showed last; both live in the application context and start empty.
    static QString& gameFile();
    static QString& gameTitle();

    void Start() override { LoadGameHelp(); }

    // The "How to play" text kept beside a game's definition ("games/<id>.howto"); empty when
    // there is none.
    static QString HowToPlay(const QString& game);
    // The generated rules of a definition text, with <b> headings and line feeds.
    static QString RulesOf(const QString& definition, QString* title = nullptr);

private:
    void LoadGameHelp();
    void LoadText(const QString& text);
};

} // namespace Felt
