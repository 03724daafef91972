#pragma once

#include <QString>

namespace varnholt {

class Workbook;

// Saves a workbook as an Office Open XML spreadsheet (.xlsx): its sheets in order with their
// names, texts as texts and numbers as numbers. Raises Failure 75 when the file cannot be
// written.
void writeXlsx(const Workbook& workbook, const QString& path);

}  // namespace varnholt
