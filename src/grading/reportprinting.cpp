/*
 * Prints a window's picture or painted content on a QPrinter chosen through the print dialog, or
 * through the handler kept in one static when tests set it. pagesForCopies turns the copy count
 * into pages for printImage.
 */
#include "reportprinting.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace ReportPrinting {
namespace {
DialogHandler& handler() {
    static DialogHandler h;
    return h;
}
}  // namespace

void setDialogHandler(DialogHandler h) { handler() = std::move(h); }

bool choosePrinter(QPrinter& printer, QWidget* parent) {
    // A set handler replaces the dialog entirely, so no modal exec() runs.
    if (handler()) return handler()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

QString proposedPdfPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void proposeFile(QPrinter& printer, const QString& name) {
    printer.setDocName(name);
    // Where a printer is installed the dialog proposes it, and a file name set here
    // would turn the printout into a file instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFileName(proposedPdfPath(name));
}

int pagesForCopies(QPrinter& printer) {
    const int copies = std::max(0, printer.copyCount());
    if (copies <= 1) return copies;
    if (printer.supportsMultipleCopies()) return 1;
    // Example: 3 copies on a printer that cannot copy gives 3 painted pages, with the copy count
    // set to 1 so nothing repeats.
    printer.setCopyCount(1);
    return copies;
}

bool printImage(QPrinter& printer, const QImage& image, int pages) {
    // Zero pages succeeds without starting the printer.
    if (pages <= 0) return true;
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) {
            p.end();
            return false;
        }
        const QRect page = p.viewport();
        QSize fitted = image.size();
        fitted.scale(page.size(), Qt::KeepAspectRatio);
        // Centred across, top-aligned: a 1000x2000 image on a 2000x3000 page becomes 1500x3000
        // starting 250 units from the left.
        const QRect target(page.x() + (page.width() - fitted.width()) / 2, page.y(), fitted.width(), fitted.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, image);
    }
    return p.end();
}

bool printScaled(QPrinter& printer, QSize size, const std::function<void(QPainter&)>& paint) {
    // An empty size would give a zero divisor below.
    if (size.isEmpty()) return false;
    QPainter p;
    if (!p.begin(&printer)) return false;
    const QRect page = p.viewport();
    // The smaller ratio keeps both sides on the page: 800x600 on 4000x6000 scales by 5, filling
    // the width.
    const double scale = std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    p.translate(page.x() + (page.width() - size.width() * scale) / 2, page.y());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return p.end();
}

}  // namespace ReportPrinting
