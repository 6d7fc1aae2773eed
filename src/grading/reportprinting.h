#pragma once
// Printing a window's picture: the printer dialog (or, in tests, the seam that
// stands in for it) and the pages.

#include <QSize>
#include <QString>
#include <functional>

class QImage;
class QPainter;
class QPrinter;
class QWidget;

namespace ReportPrinting {

// Test seam: while set, no dialog is shown; the handler sets the printer up as the
// candidate would (output file, orientation, copies) and returns false for Cancel.
using DialogHandler = std::function<bool(QPrinter& printer)>;
void setDialogHandler(DialogHandler handler);

// Shows the printer dialog (print to file gives a PDF); false when cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent);

// The file printing to a PDF proposes for a document called name: name.pdf in the
// user's documents folder (the home folder while there is none).
QString proposedPdfPath(const QString& name);
// Names the printed document; with no printer installed the dialog can only print
// to a file, and then proposes proposedPdfPath(name).
void proposeFile(QPrinter& printer, const QString& name);

// Prints the picture on each of `pages` pages, fitted to the page with its aspect
// ratio. False when the printer could not start (nothing printed then).
bool printImage(QPrinter& printer, const QImage& image, int pages);

// Prints one page of content painted by `paint` in its own units over `size`, scaled
// with its aspect ratio to fill the page and centred across it. False when the
// printer could not start.
bool printScaled(QPrinter& printer, QSize size, const std::function<void(QPainter&)>& paint);

// The pages to paint for the copies asked for: one when the printer makes the
// copies itself, else one per copy (and the printer is told to make none).
int pagesForCopies(QPrinter& printer);

// Our own number and description of a printer that could not start.
inline constexpr int kPrinterErrorNumber = 1;
inline const QString kPrinterErrorDescription = QStringLiteral("The printer could not start printing. ");

}  // namespace ReportPrinting
