#pragma once

#include "foundation/ascii_out.h"
#include "foundation/enumeraciones.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class ClientDataSet;

// Writes a listing's result rows as a text file: fixed width (tfASCIIFijo), delimited
// (tfASCIIDel, and the data file of the mail merge) or comma-separated (tfCSV), with the headers
// and footers of the groups, a title line for delimited text and group subtotal lines for a
// result that holds totals only. One object serves any number of runs.
//
// Delimited fields follow RFC 4180: a value that holds the separator, a double quote, CR or LF
// is always quoted with its quotes doubled, numbers included. The target file is replaced only
// when the run ends well; a failed run keeps the old one.
class ReporteAscii final
{
public:
    using Informa = std::function<void(const QString &caption, const QString &texto)>;

    // The box shown after a run that wrote lines, when generaAscii is asked to confirm.
    void setInforma(Informa informa) { m_informa = std::move(informa); }

    // Writes datos.exportacion in the layout of datos.tipo with datos.separador. grupos, when not
    // empty, starts with the whole report's level. Returns true when at least one line was
    // written. Raises when no column can be written or the file cannot be created or written.
    bool generaAscii(ClientDataSet &dataSet, const DatosImpresion &datos,
                     const QList<CampoOpciones *> &campos, const QList<GrupoOpciones *> &grupos,
                     bool soloTotales, bool dialogoConfirmacion);

private:
    struct Columna final
    {
        QString titulo;
        const CampoOpciones *item = nullptr;
    };

    void configura(AsciiOut &file, TipoFormato tipo, const QString &separador);
    bool esDelimitado() const { return m_tipo != TipoFormato::tfASCIIFijo; }
    QString campoTexto(const QString &valor, bool siempre) const;
    // One line of items (empty when the list writes nothing), delimited or fixed width from a
    // start position; the fixed line continues the text given.
    QString lineaDelimitada(const QList<const CampoOpciones *> &items) const;
    QString lineaFija(const QList<const CampoOpciones *> &items, int inicio) const;
    void escribe(const QString &linea);
    void escribeLista(const QList<CampoOpciones *> &lista);
    void escribeTitulos();
    void escribeTitulosFijos();
    void escribeRenglon();
    int corte(bool guarda);
    void pies(int nivel, bool fin, int renglon);
    void irA(int renglon);

    Informa m_informa;
    AsciiOut *m_out = nullptr;
    ClientDataSet *m_dataSet = nullptr;
    QList<GrupoOpciones *> m_grupos;
    QList<Columna> m_campos;
    QStringList m_descrip;
    QStringList m_codigos;
    QStringList m_alias;
    QList<QPair<QString, QString>> m_cortes;
    TipoFormato m_tipo = TipoFormato::tfASCIIFijo;
    QString m_separador;
    QString m_encabezadoEmpresa;
    bool m_hayEncabezadoEmpresa = false;
    bool m_soloTotales = false;
    bool m_asciiSoloTotales = false;
    int m_countCorte = 0;
    int m_anchoAscii = 0;
    int m_anchoAsciiDes = 0;
    int m_grupoCount = 0;
    int m_renglonesCuerpo = 0;
};

// The records of a delimited text as this writer makes it (RFC 4180: quoted fields with doubled
// quotes, CR LF between records); a line break inside quotes belongs to its field.
QList<QStringList> leeRegistrosDelimitados(const QString &texto, QChar separador);

} // namespace cardo
