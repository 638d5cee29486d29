#include "timbrado/pdf_merge.h"

#include "foundation/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace cardo {

namespace {

// One file of a pass: where it is and how many pages it must hold.
struct PdfParte
{
    QString ruta;
    // -1 for a listed file, whose pages are counted when its pair opens it.
    int paginas = -1;
};

int pdfMergePaginas(QPDF &pdf)
{
    return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

// Merges b after a into salida and answers the pages written; raises on any failure, including an
// output that does not hold the pages of both.
int pdfMergePar(const PdfParte &a, const PdfParte &b, const QString &salida)
{
    QPDF primero;
    QPDF segundo;
    primero.setSuppressWarnings(true);
    segundo.setSuppressWarnings(true);
    primero.processFile(QFile::encodeName(a.ruta).constData());
    segundo.processFile(QFile::encodeName(b.ruta).constData());
    QPDFPageDocumentHelper destino(primero);
    const int paginasA = int(destino.getAllPages().size());
    const std::vector<QPDFPageObjectHelper> ajenas = QPDFPageDocumentHelper(segundo).getAllPages();
    for (const QPDFPageObjectHelper &pagina : ajenas) {
        destino.addPage(pagina, false);
    }
    const int total = pdfMergePaginas(primero);
    const bool primeroEsperado = a.paginas < 0 || paginasA == a.paginas;
    const bool segundoEsperado = b.paginas < 0 || int(ajenas.size()) == b.paginas;
    if (!primeroEsperado || !segundoEsperado || paginasA == 0 || ajenas.empty() ||
        total != paginasA + int(ajenas.size())) {
        throw Error(QStringLiteral("las páginas no coinciden (%1 + %2, se esperaban %3 + %4)")
                        .arg(paginasA)
                        .arg(ajenas.size())
                        .arg(a.paginas)
                        .arg(b.paginas));
    }
    const QByteArray nombreSalida = QFile::encodeName(salida); // the writer keeps the pointer
    QPDFWriter writer(primero, nombreSalida.constData());
    writer.setStaticID(false);
    writer.write();
    return total;
}

QString pdfMergeTexto(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const Error *>(&e)) {
        return error->message();
    }
    return QString::fromLocal8Bit(e.what());
}

// One pass: the pairs merged on at most kMaxHilos threads; the odd file stays last. Raises the
// first failure of a pair.
std::vector<PdfParte> pdfMergePase(const std::vector<PdfParte> &lista, int pase, const QString &carpeta)
{
    const std::size_t pares = lista.size() / 2;
    std::vector<PdfParte> nueva(pares);
    std::atomic<std::size_t> siguiente = 0;
    std::mutex mutex;
    QString falla;
    const auto trabaja = [&] {
        for (std::size_t k = siguiente++; k < pares; k = siguiente++) {
            const QString salida = carpeta + QStringLiteral("Merge_Thread_%1_%2.pdf").arg(k).arg(pase);
            try {
                nueva[k] = {salida, pdfMergePar(lista[2 * k], lista[2 * k + 1], salida)};
            } catch (const std::exception &e) {
                std::lock_guard guard(mutex);
                if (falla.isEmpty()) {
                    falla = QStringLiteral("No se pudo unir %1 con %2: %3")
                                .arg(QFileInfo(lista[2 * k].ruta).fileName(),
                                     QFileInfo(lista[2 * k + 1].ruta).fileName(), pdfMergeTexto(e));
                }
                siguiente = pares; // the pass is lost: start no other pair
            }
        }
    };
    std::vector<std::thread> hilos;
    const std::size_t cuantos = std::min<std::size_t>(pares, PDFMerge::kMaxHilos);
    for (std::size_t i = 1; i < cuantos; ++i) {
        hilos.emplace_back(trabaja);
    }
    trabaja();
    for (std::thread &h : hilos) {
        h.join();
    }
    if (!falla.isEmpty()) {
        throw Error(falla);
    }
    if (lista.size() % 2 == 1) {
        nueva.push_back(lista.back());
    }
    return nueva;
}

} // namespace

int paginasPDF(const QString &archivo)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(archivo).constData());
        return pdfMergePaginas(pdf);
    } catch (const std::exception &e) {
        throw Error(
            QStringLiteral("No se pudo leer el PDF %1: %2").arg(archivo, QString::fromLocal8Bit(e.what())));
    }
}

void PDFMerge::setPathDestino(const QString &value)
{
    m_pathDestino = value;
    if (!m_pathDestino.isEmpty() && !m_pathDestino.endsWith(u'/')) {
        m_pathDestino += u'/';
    }
}

bool PDFMerge::testMerge(const QStringList &listPDF, const QString &baseName)
{
    m_error.clear();
    if (listPDF.isEmpty()) {
        m_error = QStringLiteral("No hay archivos PDF que unir.");
        return false;
    }
    if (baseName.isEmpty() || baseName.contains(u'/') || baseName.contains(u'\\') ||
        baseName == QLatin1String(".") || baseName == QLatin1String("..")) {
        m_error = QStringLiteral("El nombre del archivo unido no es válido: %1").arg(baseName);
        return false;
    }
    QTemporaryDir temporal(QDir::tempPath() + QStringLiteral("/cardo-merge-XXXXXX"));
    if (!temporal.isValid()) {
        m_error = QStringLiteral("No se pudo crear la carpeta temporal de la unión: %1")
                      .arg(temporal.errorString());
        return false;
    }
    const QString destino = m_pathDestino + baseName;
    try {
        if (!mergeTotal(listPDF, destino, temporal.path() + u'/')) {
            return false;
        }
    } catch (const std::exception &e) {
        m_error = pdfMergeTexto(e);
        return false;
    }
    const QString final = QFileInfo(destino).absoluteFilePath();
    for (const QString &archivo : listPDF) {
        if (QFileInfo(archivo).absoluteFilePath() != final) {
            QFile::remove(archivo); // the merged file holds it; a file that stays harms nothing
        }
    }
    return true;
}

bool PDFMerge::mergeTotal(const QStringList &listPDF, const QString &destino, const QString &temporal)
{
    std::vector<PdfParte> lista;
    for (const QString &archivo : listPDF) {
        lista.push_back({archivo, -1});
    }
    // The pages of every listed file, counted as the first pass opens them (the odd last file of a
    // pass is opened here).
    for (int pase = 0; lista.size() > 1; ++pase) {
        if (lista.back().paginas < 0 && lista.size() % 2 == 1) {
            lista.back().paginas = paginasPDF(lista.back().ruta);
        }
        lista = pdfMergePase(lista, pase, temporal);
    }
    if (lista.front().paginas < 0) {
        lista.front().paginas = paginasPDF(lista.front().ruta);
    }
    const int total = lista.front().paginas;
    const int paginas = paginasPDF(lista.front().ruta);
    if (paginas != total || total <= 0) {
        m_error = QStringLiteral("El PDF unido tiene %1 páginas en lugar de %2.").arg(paginas).arg(total);
        return false;
    }
    if (QFileInfo(lista.front().ruta).absoluteFilePath() == QFileInfo(destino).absoluteFilePath()) {
        return true; // one file, already where it is asked for
    }
    // The merged file takes its name in one step where both folders are on one disk; otherwise it
    // is copied there whole or not at all. A listed file stays where it is until the caller
    // deletes it.
    if (QFileInfo(lista.front().ruta).absolutePath() == QDir(temporal).absolutePath() &&
        std::rename(QFile::encodeName(lista.front().ruta).constData(),
                    QFile::encodeName(destino).constData()) == 0) {
        return true;
    }
    QFile origen(lista.front().ruta);
    QSaveFile salida(destino);
    if (!origen.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("No se pudo escribir %1: %2").arg(destino, salida.errorString());
        return false;
    }
    while (!origen.atEnd()) {
        const QByteArray bloque = origen.read(1 << 20);
        if (bloque.isEmpty() && origen.error() != QFileDevice::NoError) {
            m_error = QStringLiteral("No se pudo leer %1: %2").arg(origen.fileName(), origen.errorString());
            return false;
        }
        if (salida.write(bloque) != bloque.size()) {
            m_error = QStringLiteral("No se pudo escribir %1: %2").arg(destino, salida.errorString());
            return false;
        }
    }
    if (!salida.commit()) {
        m_error = QStringLiteral("No se pudo escribir %1: %2").arg(destino, salida.errorString());
        return false;
    }
    return true;
}

} // namespace cardo
