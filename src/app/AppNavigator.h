#pragma once

#include <QPointer>
#include <QWidget>

#include "common/Navigator.h"
#include "store/Seams.h"

namespace varnholt {

// The program's Navigator: it knows the main window and every working window, and opens each
// with the program's seams.
class AppNavigator : public Navigator {
 public:
  // `seams` is the bundle the program hands to every window; it names this navigator.
  explicit AppNavigator(const Seams& seams) : seams_(seams) {}

  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void showMainWindow() override;
  void hideMainWindow() override;

  void openMonthlyList(QChar letter) override;
  EntryOutcome openEntryForm(QChar letter, const QString& callerTitle) override;
  void openConsolidatedEditing(QChar letter, const QString& title) override;
  void openConsolidationMessages(const QString& title) override;
  void openImport() override;
  void openMissingAgencies() override;
  void openZeroTotals() override;
  void openSubordinateFile() override;
  void openSubordinateList() override;
  void openAgencyListImport() override;
  void openWorkingAgency() override;

 private:
  Seams seams_;
  QPointer<QWidget> mainWindow_;
};

}  // namespace varnholt
