#pragma once
// Modal dialogs. The program runs a dialog with exec(); a test puts a runner
// in its place (the platform's runModal hook) that answers the dialog as the
// user would, by calling its handlers, so that no nested event loop runs in a
// test.

#include <functional>

class QDialog;
class QString;
class QWidget;

namespace forms {

using ModalRunner = std::function<void(QDialog &)>;

// Runs `dialog` modal and returns when it is closed.
void runModal(QDialog &dialog);

// Puts `runner` in the place of exec() for as long as it lives, then puts
// back the one before.
class ModalAnswer {
public:
    explicit ModalAnswer(ModalRunner runner);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

private:
    ModalRunner m_previous;
};

// The face every dialog of the program shares: its name, its title, the
// program's Tahoma 8.25 and a fixed size in twips.
void setUpDialog(QDialog &dialog, const char *name, const QString &title, int widthTwips,
                 int heightTwips);

// Moves a top-level window to the centre of its screen's free area.
void centreOnScreen(QWidget *window);

} // namespace forms
