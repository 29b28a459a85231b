#include "SolGame.h"

#include "../base/Text.h"
#include "../base/Utility.h"
#include "GameRegistry.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace SolitaireEngine {

std::string SolGame::GameClassKey(std::string_view game) {
    std::string name(game);
    name += '_';
    std::string key = Text::Lower(name.substr(0, name.find('_')));
    return Text::RemoveAll(key, ".txt");
}

std::unique_ptr<SolGame> SolGame::InstantiateGame(std::string_view game,
                                                  std::string_view /*gameClass*/) {
    if (auto variant = CreateRegisteredGame("SolGame_" + GameClassKey(game))) return variant;
    return std::make_unique<SolGame>();
}

bool SolGame::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Utility::Log("Error " + std::string(std::strerror(errno)) + ": " + path);
        return false;
    }
    // One byte past the limit is enough to refuse: a huge file is never read whole.
    std::string raw(Interpreter::Limits::textBytes + 1, '\0');
    file.read(raw.data(), static_cast<std::streamsize>(raw.size()));
    if (file.bad()) {
        Utility::Log("Error " + std::string(std::strerror(errno)) + ": " + path);
        return false;
    }
    raw.resize(static_cast<std::size_t>(file.gcount()));
    if (raw.size() > Interpreter::Limits::textBytes) {
        Interpreter::LogRefusal("more than " + std::to_string(Interpreter::Limits::textBytes) +
                                " bytes");
        return false;
    }
    std::string text;
    text.reserve(raw.size() + 1);
    for (std::string_view line : Text::SplitLines(raw)) {
        text += Text::Lower(Text::Trim(line));
        text += '\n';
    }
    if (raw.empty() || raw.back() == '\n') text.pop_back();
    return LoadText(text);
}

bool SolGame::LoadText(std::string_view text) {
    return interpreter.LoadText(text);
}

bool SolGame::CanDeal() {
    Talon* talon = FindStack<Talon>();
    return talon && talon->CanDeal();
}

bool SolGame::NewGame(int32_t seed) {
    if (testSeed != 0) {
        seed = testSeed;
        Utility::Log("Testing with seed:" + std::to_string(seed));
    } else if (seed == 0) {
        seed = seededGame ? Rand::Instance().Next() : 0;
    }
    gameRandom.Reinitialise(seed);
    moves = 0;
    currentSeed = seed;
    time = 0;
    didMoveToFoundation = false;
    queuedMoves.clear();
    if (Utility::LogEnabled()) Utility::Log("game seed:" + std::to_string(seed));
    history.Clear();
    isWon = false;
    requiresGraphicsUpdate = true;
    interpreter.RunInitCommands(seededGame ? &gameRandom : nullptr);
    // The cards the deal turns up or clears away belong to the deal: the first move and an undo
    // to the start both find them done.
    _playQueuedMovesQuietly();
    didMoveToFoundation = false;
    if (Talon* talon = FindStack<Talon>(); talon && talon->Count() == 0) talon->hidden = true;
    return true;
}

void SolGame::Restart() {
    NewGame(currentSeed);
}

bool SolGame::ReshuffleAndDeal() {
    // Records still waiting finish the last move first, so that the deal saves a whole position.
    PlayQueuedMoves();
    if (!queuedMoves.empty()) return false;
    if (!CanDeal()) {
        Utility::Log("No more redeals");
        return false;
    }
    SaveState();
    FindStack<Talon>()->ReshuffleAndDeal();
    OnUpdate();
    requiresGraphicsUpdate = true;
    ++moves;
    CheckWin();
    return true;
}

bool SolGame::CanMove(SolStack* from, int index) {
    return from->CanMove(index);
}

bool SolGame::CanBuild(SolStack* to, Stack& stack, SolStack* from) {
    if (from->moveRule.singleCardOnly && stack.Count() > 1) stack.cards.resize(1);
    return to->CanBuild(stack);
}

bool SolGame::MoveAndBuild(SolStack* from, int index, SolStack* to) {
    SaveState();
    if (from->moveRule.singleCardOnly) {
        // A read past the end gives a blank card, which must never land on a pile.
        if (index >= 0 && index < from->Count()) to->AddCard(from->RemoveCardAt(index));
    } else {
        to->AddStack(from->RemoveCardsAt(index));
    }
    didMoveToFoundation = PileAs<Foundation>(to) != nullptr;
    if (!playingQuietly) ++moves;
    EnqueueMoveAndBuild(from, 0, nullptr).moveType = Move::MoveType::OpenTop;
    return true;
}

bool SolGame::PlayerClick(SolStack* s) {
    PlayQueuedMoves();
    return OnClickCard(s);
}

bool SolGame::CanPlayerMove(SolStack* from, int index, SolStack* to) {
    if (!from || !to || from == to) return false;
    if (index < 0 || index >= from->Count()) return false;
    if (!CanMove(from, index)) return false;
    Stack run = from->CardsAt(index);
    if (CanBuild(to, run, from)) return true;
    // CanBuild may have shortened the run.
    Stack again = from->CardsAt(index);
    return CanBuildWithFreecells(to, again, from);
}

bool SolGame::PlayerMove(SolStack* from, int index, SolStack* to) {
    if (!from || !to || from == to) return false;
    // Records still waiting finish the last move first, so that this one is judged on, and
    // saves, a whole position.
    PlayQueuedMoves();
    if (!CanPlayerMove(from, index, to)) return false;
    Stack run = from->CardsAt(index);
    if (CanBuild(to, run, from)) return MoveAndBuild(from, index, to);
    // The free cell variant takes the source from its latest CanMove query. It queues the
    // steps and answers false; the move is made all the same.
    CanMove(from, index);
    MoveAndBuildWithFreecells(from, index, to);
    return true;
}

bool SolGame::CheckWin() {
    for (const auto& pile : stacks)
        if (!pile->CheckWin()) return false;
    isWon = true;
    return true;
}

bool SolGame::IsWon() {
    return isWon;
}

int SolGame::Score() {
    return 0;
}

bool SolGame::CanBuildWithFreecells(SolStack*, Stack&, SolStack*) {
    return false;
}

bool SolGame::MoveAndBuildWithFreecells(SolStack*, int, SolStack*) {
    return false;
}

bool SolGame::OnClickCard(SolStack* s) {
    return AutoPlayToFoundation(s);
}

void SolGame::OnSelectCard(const Card* selected) {
    Utility::Log("OnSelectCard");
    if (selected) Utility::Log(selected->GetNotation());
}

float SolGame::UpdateTime(float currentTime) {
    if (moves <= 0) return time;
    float elapsed = currentTime - lastUpdateTime;
    lastUpdateTime = currentTime;
    // A longer gap is a pause or the app in the background, not play.
    if (elapsed <= 2.0f) time += elapsed;
    return time;
}

void SolGame::Resume(int movesSoFar, float timeSoFar) {
    moves = movesSoFar;
    time = timeSoFar;
    queuedMoves.clear();
    history.Clear();
    isWon = false;
    didMoveToFoundation = false;
    requiresGraphicsUpdate = true;
}

void SolGame::SaveState() {
    if (queuedMoves.empty() && !playingQuietly) history.Save();
}

bool SolGame::Undo() {
    if (!history.CanUndo()) return false;
    // Records still waiting complete the position being left, which undo saves for redo; played
    // afterwards they would act on the restored one.
    _playQueuedMovesQuietly();
    return history.Undo();
}

bool SolGame::Redo() {
    if (!history.CanRedo()) return false;
    // The position redone was saved whole; records of the one being left must not act on it.
    queuedMoves.clear();
    return history.Redo();
}

void SolGame::_playQueuedMovesQuietly() {
    playingQuietly = true;
    PlayQueuedMoves();
    playingQuietly = false;
    // A queue that never runs dry is cut off here rather than left to act on the next position.
    queuedMoves.clear();
}

} // namespace SolitaireEngine
