/*
 * Holds the behaviour shared by all prompters: each kind of box becomes a Message with the program
 * name as its default title, and the subclass's present, presentInput or beep does the showing.
 */
#include "common/Prompter.h"

namespace varnholt {

Answer Prompter::show(Message message) {
  // The message is taken by value, so filling in the title leaves the caller's copy untouched.
  if (message.title.isEmpty()) message.title = programName_;
  return present(message);
}

void Prompter::alertWarning(const QString& text, const QString& title) {
  alertBeep();
  warning(text, title);
}

void Prompter::warning(const QString& text, const QString& title) {
  show({text, title, Icon::Warning, Buttons::Ok, Answer::Ok});
}

void Prompter::inform(const QString& text, const QString& title) {
  show({text, title, Icon::None, Buttons::Ok, Answer::Ok});
}

Answer Prompter::ask(const QString& text, const QString& title, Icon icon, Answer defaultAnswer) {
  return show({text, title, icon, Buttons::YesNo, defaultAnswer});
}

std::optional<QString> Prompter::input(const QString& prompt, const QString& title) {
  return presentInput(prompt, title.isEmpty() ? programName_ : title);
}

void Prompter::alertBeep() {
  for (int i = 0; i < 10; ++i) beep();
}

}  // namespace varnholt
