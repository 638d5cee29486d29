#pragma once

#include "foundation/date_time.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace cardo {

class VelaClientDataSet;

// The text of a document's pages, as lines. `fisico` keeps the horizontal layout of each line
// with blanks; otherwise the text comes in reading order. Pages count from 1.
class TextoPaginas
{
public:
    virtual ~TextoPaginas() = default;
    virtual int paginas() const = 0;
    virtual QStringList lineas(int pagina, bool fisico) const = 0;
};

// What a PDF may be before it is read at all: its size and its number of pages.
struct LimitesPdf
{
    qint64 bytes = qint64(32) * 1024 * 1024;
    int paginas = 2000;
};

// Opens a PDF's text through poppler. The file is read whole (never beyond the size cap) and
// checked before poppler parses it; anything that is not a readable, unprotected PDF within the
// caps raises Error with the reason in Spanish. Poppler's own complaints are kept off stderr.
std::unique_ptr<TextoPaginas> abrePdf(const QString &archivo, const LimitesPdf &limites = {});
std::unique_ptr<TextoPaginas> abrePdfDeDatos(const QByteArray &datos, const LimitesPdf &limites = {});

// The reader of the IMSS acknowledgement of an affiliation batch ("Constancia de transmisión de
// movimientos afiliatorios"). cargar() recognises which of the five known page layouts the
// document has and reads its header (batch, registration, date, counts); then iniciar(),
// leerMovimiento() until it gives less than 1 and terminar() put its movement lines (type, NSS,
// date, page, text) into the movements data set.
//
// Lines are tested upper-cased in ASCII only ("Número" is tested as "NúMERO"). Every pattern
// runs under a match limit: a line that would make the engine backtrack without end counts as
// not matching.
class ArchivoIDSE
{
public:
    ArchivoIDSE();
    virtual ~ArchivoIDSE();
    ArchivoIDSE(const ArchivoIDSE &) = delete;
    ArchivoIDSE &operator=(const ArchivoIDSE &) = delete;

    // Loads the PDF and reads its header. False when the file cannot be read or its header
    // matches no layout; error() then tells why. Never raises. Every call clears the header
    // values first, the registration included.
    bool cargar(const QString &archivo);
    // The same over text already extracted (the document is kept).
    bool cargarTexto(std::unique_ptr<TextoPaginas> texto);
    // Why the last cargar failed ("" after a success).
    const QString &error() const { return m_error; }

    const QString &archivo() const { return m_archivo; }
    const QString &numeroLote() const { return m_numeroLote; }
    DateTime fechaTransmision() const { return m_fechaTransmision; }
    // The date read is a valid date (an empty one never is).
    bool fechaValida() const { return !m_fechaTransmision.isEmpty(); }
    int movimientosBajas() const { return m_bajas; }
    int movimientosCambios() const { return m_cambios; }
    int movimientosReingresos() const { return m_reingresos; }
    int movimientos() const { return m_total; }
    const QString &registroPatronal() const { return m_registroPatron; }
    bool cargoArchivo() const { return m_cargoArchivo; }
    // The layout recognised, 1 to 5.
    int version() const { return m_version; }

    // Where the movements go (not owned); none means they are only counted.
    void setDataSetMovimientos(VelaClientDataSet *dataSet) { m_dataSet = dataSet; }
    VelaClientDataSet *dataSetMovimientos() const { return m_dataSet; }

    // Prepares the reading of movements for the layout recognised and empties the data set;
    // true when the first page to read has a line.
    bool iniciar();
    // Reads on to the next line that holds movements, adds them and gives how many NSS the line
    // held; 0 when nothing is left.
    int leerMovimiento();
    // Posts the last movement and frees the patterns and the page's lines.
    void terminar();

    // The movement line parser of layouts 2 to 5 (public for tests).
    int parsearMovimientosVer2(const QString &texto);

    // The date of the day, month and year texts of a document: the month a number or a Spanish
    // or English abbreviation; two-digit years 0-29 are 20xx and 30-99 are 19xx; an impossible
    // date is the empty date.
    static DateTime fechaIDSE(const QString &dia, const QString &mes, const QString &year);
    // Upper-cases the 26 ASCII letters only.
    static QString mayusculasAscii(const QString &texto);
    // The pattern with the engine's match limit, as every pattern of the reader is built.
    static QRegularExpression patron(const QString &expresion);
    // The totals line's pattern: its twelve counts with any text around them (layouts 1 and 5)
    // or bare (layouts 2, 3 and 4).
    static QRegularExpression patronTotales(bool conTexto);

protected:
    // The lines of the page being read for movements (none below page 1).
    virtual QStringList getLineasMovimientos();

private:
    void limpiaEncabezado();
    bool leeEncabezadoVer1();
    bool leeEncabezadoVer2();
    bool leeEncabezadoVer3();
    bool leeEncabezadoVer4();
    bool leeEncabezadoVer5();
    QStringList lineasPagina(int pagina, bool fisico) const;
    int parsearMovimientosVer1(const QString &texto);
    void agregaMovimiento(int tipo, DateTime fecha, bool valido, const QString &nss, const QString &texto);
    bool siguientePagina();
    void limpiaMovimientos();
    void posteaPendiente();

    std::unique_ptr<TextoPaginas> m_texto;
    QString m_archivo;
    QString m_error;
    QString m_numeroLote;
    DateTime m_fechaTransmision;
    int m_bajas = 0;
    int m_cambios = 0;
    int m_reingresos = 0;
    int m_total = 0;
    int m_cargados = 0;
    QString m_registroPatron;
    int m_lecturaPagina = 0;
    QStringList m_lineas;
    int m_indice = 0;
    std::optional<QRegularExpression> m_movimientosExpr;
    std::optional<QRegularExpression> m_nssExpr;
    std::optional<QRegularExpression> m_tipoExpr;
    std::optional<QRegularExpression> m_fechaExpr;
    VelaClientDataSet *m_dataSet = nullptr;
    bool m_cargoArchivo = false;
    int m_version = 1;
};

} // namespace cardo
