#pragma once

#include "foundation/currency.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "reportes/campo_master.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

namespace cardo {

class ClientDataSet;

// A failure of the printer or its port; the codes are those of the port's input and output
// errors (100 to 106), 0 for a printer that does not answer.
class EPrinterError final : public Error
{
public:
    explicit EPrinterError(int codigo);
    int codigo() const { return m_codigo; }
    static QString mensaje(int codigo);

    static constexpr int kFueraDeLinea = 0;
    static constexpr int kErrorLectura = 100;
    static constexpr int kDiscoLleno = 101;
    static constexpr int kNoAsignada = 102;
    static constexpr int kPuertoNoValido = 103;
    static constexpr int kNoListaImprimir = 104;
    static constexpr int kNoListaSalida = 105;
    static constexpr int kFormatoNumerico = 106;

private:
    int m_codigo;
};

// The bytes of a comma list of decimal codes ("27,64"); an entry that is not a whole number from
// 0 to 255 is the byte 0.
QByteArray bytesDeCodigos(const QString &codigos);

// The control sequences of one printer of the printers catalogue.
struct CodigosImpresora final
{
    QString nombre;
    QByteArray eject;
    QByteArray ancho10;
    QByteArray ancho12;
    QByteArray comprimido;
    QByteArray extra1;
    QByteArray extra2;
    QByteArray reset;
    QByteArray subrayadoOn;
    QByteArray subrayadoOff;
    QByteArray negritaOn;
    QByteArray negritaOff;
    QByteArray lineas6;
    QByteArray lineas8;
    QByteArray italicaOn;
    QByteArray italicaOff;
    QByteArray landscape;

    // The codes of the current row of the printers catalogue (PI_NOMBRE, PI_EJECT, ...).
    static CodigosImpresora deRenglon(const ClientDataSet &impresoras);
};

// The stream a quick print is written through: a port, a print queue or a file. Every failure is
// an EPrinterError.
class SalidaImpresion
{
public:
    virtual ~SalidaImpresion() = default;
    virtual void escribe(QByteArrayView bytes) = 0;
    // Sends what is buffered on to the port.
    virtual void vacia() = 0;
    // Ends the output; a file is in place only after it.
    virtual void cierra() = 0;
    // Ends the output after a failure; a file keeps what it had before. Never throws.
    virtual void abandona() noexcept = 0;
    // Whether the output takes the printer's control codes; a document of the text does not.
    virtual bool tomaCodigos() const { return true; }
};

// The settings of one quick-print run, as the editor lays them down.
struct OpcionesFastForm final
{
    int lineasForma = 66;
    int lineasEncabezado = 66;
    int lineasDetalle = 0;
    // Every this many printed forms (0 never) the form gets lineasCompensa lines more (fewer when
    // negative).
    int compensaCada = 0;
    int lineasCompensa = 0;
    int numCopias = 1;
    int pagInicial = 1;
    // No last page unless one is given: a run of more forms than a page number would hold never
    // stops short.
    int pagFinal = std::numeric_limits<int>::max();
    // The free codes written before and after the run: comma lists of decimal codes.
    QString codigoIni;
    QString codigoFin;
    // The report-wide code set.
    Fuente fuente;
    // The CICLO and CICLOLETRA fields (not owned), the amount that one cycle form holds (0: the
    // report has no cycle) and the query position of the amount's column.
    const CampoIRapida *campoCiclo = nullptr;
    const CampoIRapida *campoCLetra = nullptr;
    int montoCiclo = 0;
    int columnaConceptoCiclo = -1;
};

// The quick text engine: it assembles one form of a fixed number of lines at a time from the
// fields of its three bands (header, detail with repeated records and overflow pages that repeat
// the header, footer) and writes it, with the printer's control codes and the text in the OEM code
// page, through one stream; a new form starts at each change of the group keys. The same forms fill
// the preview, without codes. The page counter of the report (PAGINA()) counts the forms.
class FastForm final
{
public:
    FastForm() = default;

    void setOpciones(const OpcionesFastForm &opciones) { m_op = opciones; }
    const OpcionesFastForm &opciones() const { return m_op; }
    // The codes of the printer on the current row of the catalogue; kept while it is the same one.
    void cargaCodigosImpresora(const ClientDataSet &impresoras);
    void setCodigosImpresora(CodigosImpresora codigos) { m_codigos = std::move(codigos); }
    const CodigosImpresora &codigosImpresora() const { return m_codigos; }

    // Lays the fields out by band for a run over the rows (not owned); a group's column missing
    // from the rows raises "Grupo no Encontrado : " and its name.
    void preparaReporte(ClientDataSet &datos, const QList<CampoIRapida *> &encabezado,
                        const QList<CampoIRapida *> &detalle, const QList<CampoIRapida *> &pie,
                        const QList<GrupoOpciones *> &grupos);

    // Prints every row. The final codes reach the port once, also when the run fails midway.
    void generaReporte(SalidaImpresion &salida);

    // The preview: the lines of the form shown (every copy, without codes).
    void iniciaPreliminar();
    bool siguientePreliminar();
    int ultimoPreliminar();
    const QStringList &textoPreliminar() const { return m_preliminar; }

    // A run of several reports through one port: open, one form from the current row of the rows
    // given per call, close.
    void subsecuentesAbreImpresora(SalidaImpresion &salida);
    void subsecuentesGeneraReporte(ClientDataSet &datos);
    void subsecuentesCierraImpresora();
    // Ends an open run after a failure: the final codes if they were not written yet, then the
    // port, without raising.
    void abandonaImpresora() noexcept;

    int lineasForma() const { return m_op.lineasForma; }
    int columnasForma() const { return m_columnasForma; }
    int pagInicial() const { return m_op.pagInicial; }
    int pagFinal() const { return m_op.pagFinal; }
    // Physical forms output in this run.
    int paginaCopias() const { return m_paginaCopias; }

    // The number of cycle forms of an amount and the amount of each (1-based copy).
    static int numeroCiclos(Currency total, int monto);
    static Currency montoDeCiclo(Currency total, int monto, int copia);

private:
    void distribuye(const QList<CampoIRapida *> &campos, bool pie);
    void abreImpresora(SalidaImpresion &salida);
    void cierraImpresora();
    void escribe(QByteArrayView bytes);
    void escribeCodigos(QByteArrayView bytes);
    void escribeCodigosIniciales();
    void escribeCodigosFinales();
    void imprimeForma();
    void iniciaPagina();
    bool imprimeDetalle();
    void imprimeCampo(const CampoIRapida &campo, int base);
    void emiteForma();
    void muestraForma();
    Currency totalCiclo() const;
    QString textoCiclo(Currency monto) const;
    QString textoCicloLetra(Currency monto) const;

    OpcionesFastForm m_op;
    CodigosImpresora m_codigos;
    ClientDataSet *m_datos = nullptr;
    std::vector<CampoIRapida *> m_encabezado;
    std::vector<CampoIRapida *> m_detalle;
    std::vector<CampoIRapida *> m_pie;
    std::vector<int> m_llavesPos;
    std::vector<QString> m_llaves;
    // The lines of the form being built, from 1: bytes with codes when printing, text in preview.
    std::vector<QByteArray> m_renglones;
    std::vector<QString> m_renglonesTexto;
    std::vector<int> m_columnas;
    int m_rowDetalle = 0;
    int m_columnasForma = 0;
    int m_paginaCopias = 0;
    int m_copias = 1;
    bool m_preview = false;
    bool m_finalesEscritos = false;
    SalidaImpresion *m_salida = nullptr;
    QStringList m_preliminar;
    QByteArray m_salto;
};

} // namespace cardo
