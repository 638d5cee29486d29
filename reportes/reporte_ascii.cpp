/*
 * Exports a data set to a text file, either delimited or in fixed-width columns, and reads
 * delimited text back into records. generaAscii drives the export: it resets the shared state,
 * chooses the columns, opens the file and walks the rows, adding group headers and footers where a
 * group key changes. The line builders read the current row of m_dataSet, so the row must be set
 * before they are called. Finished lines pass through escribe, which also puts the pending report
 * header in front of the first one. The reader at the end is independent of the class state.
 */
#include "reportes/reporte_ascii.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"

namespace cardo {

static const QString kReporteAsciiSinColumnas =
    QString::fromUtf8("Todas las Columnas Tienen Ancho CERO.\r\nNo Hay Información a Exportar");
static const QString kReporteAsciiCaption = QStringLiteral("Archivos Ascii");
// A column with exactly this title counts as untitled in the fixed-width title line.
static const QString kReporteAsciiTituloVacio = QStringLiteral("< TITULO VACIO >");
static const QString kReporteAsciiCrLf = QStringLiteral("\r\n");

// An item with this mark stands for a line break inside the row and carries no value.
static bool reporteAsciiEsRenglonNuevo(const CampoOpciones &item)
{
    return item.calculado == -2;
}

// Dates belong here too, so they are right-aligned in fixed columns and are not quoted unless
// their text needs it.
static bool reporteAsciiEsNumerico(TipoGlobal tipo)
{
    return tipo == TipoGlobal::tgFloat || tipo == TipoGlobal::tgNumero || tipo == TipoGlobal::tgFecha;
}

static bool reporteAsciiEsTexto(TipoGlobal tipo)
{
    return tipo == TipoGlobal::tgBooleano || tipo == TipoGlobal::tgTexto || tipo == TipoGlobal::tgMemo;
}

// The fixed format leaves m_separador as it is, which is why generaAscii clears it beforehand.
// Mail merge is handled as delimited text from here on, so later tests of m_tipo do not see it;
// datos.tipo still does.
void ReporteAscii::configura(AsciiOut &file, TipoFormato tipo, const QString &separador)
{
    if (tipo == TipoFormato::tfASCIIFijo) {
        m_tipo = tipo;
        file.setSeparador({});
        return;
    }
    m_tipo = tipo == TipoFormato::tfMailMerge ? TipoFormato::tfASCIIDel : tipo;
    m_separador = separador;
    file.setSeparador(separador);
    // The delimiter is the double quote; with "|" only a value that needs it is quoted.
    file.setDelimitador(QStringLiteral("\""));
}

// Quotes a value that holds the separator, a double quote, CR or LF, since any of these would
// split or garble the field. With "," as separator, a,b is quoted and 12 is not, unless siempre is
// true. It works through m_out, so it may only be called while generaAscii has the file set.
QString ReporteAscii::campoTexto(const QString &valor, bool siempre) const
{
    const bool necesita = (!m_separador.isEmpty() && valor.contains(m_separador)) ||
                          valor.contains(QLatin1Char('"')) || valor.contains(QLatin1Char('\r')) ||
                          valor.contains(QLatin1Char('\n'));
    if (!necesita && !siempre) {
        return valor;
    }
    return m_out->campoDelimitado(valor);
}

QString ReporteAscii::lineaDelimitada(const QList<const CampoOpciones *> &items) const
{
    // Text is always quoted in delimited text with a separator other than "|"; CSV and "|" quote
    // only what would otherwise break the line.
    const bool textoSiempre = m_tipo == TipoFormato::tfASCIIDel && m_separador != QStringLiteral("|");
    QString linea;
    bool primero = true;
    for (const CampoOpciones *item : items) {
        // The width is tested before the line break, so a break item needs a positive width to
        // take effect here; lineaFija tests them the other way round.
        if (item->ancho <= 0) {
            continue;
        }
        if (reporteAsciiEsRenglonNuevo(*item)) {
            linea += kReporteAsciiCrLf;
            // The next field starts a line and must not get a separator: A, break, B gives A, CR
            // LF, B.
            primero = true;
            continue;
        }
        // Such an item adds no field at all, not even an empty one, so the separators count only
        // the fields written.
        if (item->posAgente < 0) {
            continue;
        }
        QString campo;
        if (reporteAsciiEsNumerico(item->tipoImp)) {
            campo = campoTexto(item->asTextoTotal(*m_dataSet, m_soloTotales), false);
        } else if (reporteAsciiEsTexto(item->tipoImp)) {
            campo = campoTexto(item->asTextoTotal(*m_dataSet, m_soloTotales), textoSiempre);
        } else {
            continue;
        }
        if (!primero) {
            linea += m_separador;
        }
        linea += campo;
        primero = false;
    }
    return linea;
}

// Builds the line from the item at inicio on; a subtotal row uses this to replace its leading
// columns with its own text.
QString ReporteAscii::lineaFija(const QList<const CampoOpciones *> &items, int inicio) const
{
    QString linea;
    for (int i = inicio; i < items.size(); ++i) {
        const CampoOpciones &item = *items.at(i);
        if (reporteAsciiEsRenglonNuevo(item)) {
            linea += kReporteAsciiCrLf;
            continue;
        }
        if (item.posAgente < 0) {
            // An item without a formula is a blank filler: its width in spaces keeps the later
            // columns in place.
            if (item.formula.isEmpty() && item.ancho > 0) {
                linea += QString(item.ancho, QLatin1Char(' '));
            }
            continue;
        }
        if (item.ancho == 0 || !(reporteAsciiEsNumerico(item.tipoImp) || reporteAsciiEsTexto(item.tipoImp))) {
            continue;
        }
        const QString valor = item.asTextoTotal(*m_dataSet, m_soloTotales);
        // A negative width means the value is written at its own length. With width 6, the number
        // 12 gets four spaces before it and the text Ana three after it.
        if (item.ancho < 0) {
            linea += valor;
        } else if (reporteAsciiEsNumerico(item.tipoImp)) {
            linea += rellenaIzqEspacios(valor, item.ancho);
        } else {
            linea += rellenaDerEspacios(valor, item.ancho);
        }
    }
    return linea;
}

void ReporteAscii::escribe(const QString &linea)
{
    if (m_hayEncabezadoEmpresa) {
        // The whole report's header goes first, with the values of the last row.
        m_hayEncabezadoEmpresa = false;
        m_out->agregaRenglon(m_encabezadoEmpresa);
    }
    m_out->agregaRenglon(linea);
    // Counts the calls for body and title lines but not the report header; generaAscii returns
    // whether this is above zero. A line with inner breaks counts once.
    ++m_renglonesCuerpo;
}

static QList<const CampoOpciones *> reporteAsciiItems(const QList<CampoOpciones *> &lista)
{
    return {lista.cbegin(), lista.cend()};
}

// An empty list writes nothing, so it neither leaves a blank line nor brings out the pending
// report header.
void ReporteAscii::escribeLista(const QList<CampoOpciones *> &lista)
{
    if (lista.isEmpty()) {
        return;
    }
    const QList<const CampoOpciones *> items = reporteAsciiItems(lista);
    escribe(esDelimitado() ? lineaDelimitada(items) : lineaFija(items, 0));
}

void ReporteAscii::escribeTitulos()
{
    // The titles of exactly the columns that the row lines write.
    QString linea;
    bool primero = true;
    for (const Columna &columna : std::as_const(m_campos)) {
        const CampoOpciones &item = *columna.item;
        // These tests must stay in step with lineaDelimitada, in the same order, or the titles
        // would stand over the wrong values.
        if (item.ancho <= 0) {
            continue;
        }
        if (reporteAsciiEsRenglonNuevo(item)) {
            linea += kReporteAsciiCrLf;
            primero = true;
            continue;
        }
        if (item.posAgente < 0 ||
            !(reporteAsciiEsNumerico(item.tipoImp) || reporteAsciiEsTexto(item.tipoImp))) {
            continue;
        }
        if (!primero) {
            linea += m_separador;
        }
        linea += campoTexto(columna.titulo, m_separador != QStringLiteral("|"));
        primero = false;
    }
    escribe(linea);
}

// Starts after the group codes and the description column: with two groups, columns 0 and 1 are
// codes, 2 is the description and titles begin at 3. If none of the remaining columns has both a
// positive width and a real title, no line is written.
void ReporteAscii::escribeTitulosFijos()
{
    bool hayTitulo = false;
    for (int i = m_grupoCount + 1; i < m_campos.size(); ++i) {
        const Columna &c = m_campos.at(i);
        hayTitulo = hayTitulo || (c.item->ancho > 0 && c.titulo != kReporteAsciiTituloVacio);
    }
    if (!hayTitulo) {
        return;
    }
    QString linea;
    // The description column gets the heading Area after blanks for the codes. With widths 10 and
    // 40 that is 10 spaces, then Area padded to 30.
    if (m_anchoAscii > m_anchoAsciiDes) {
        linea += QString(m_anchoAsciiDes, QLatin1Char(' '));
        linea += rellenaDerEspacios(QStringLiteral("Area"), m_anchoAscii - m_anchoAsciiDes);
    }
    for (int i = m_grupoCount + 1; i < m_campos.size(); ++i) {
        const Columna &c = m_campos.at(i);
        if (reporteAsciiEsRenglonNuevo(*c.item)) {
            linea += kReporteAsciiCrLf;
        } else if (c.item->ancho > 0 && c.titulo != kReporteAsciiTituloVacio) {
            linea += rellenaDerEspacios(c.titulo, c.item->ancho);
        }
    }
    escribe(linea);
}

// Writes the current row. Only fixed-width totals with a usable first code column need more than a
// plain line: there a blank first code marks a subtotal, and m_countCorte tells which level it
// closes.
void ReporteAscii::escribeRenglon()
{
    QList<const CampoOpciones *> items;
    items.reserve(m_campos.size());
    for (const Columna &c : std::as_const(m_campos)) {
        items.append(c.item);
    }
    if (esDelimitado()) {
        escribe(lineaDelimitada(items));
        return;
    }
    if (!m_asciiSoloTotales || items.isEmpty() || reporteAsciiEsRenglonNuevo(*items.first()) ||
        items.first()->posAgente < 0) {
        escribe(lineaFija(items, 0));
        return;
    }
    if (items.first()->asTextoTotal(*m_dataSet, m_soloTotales).trimmed().isEmpty()) {
        // A subtotal row: the codes of the levels above, dashes and the level's description.
        // A subtotal row before any group row stands for the whole company.
        m_countCorte = qMax(0, m_countCorte - 1);
        QString cabeza;
        if (m_countCorte > 0) {
            for (int i = 0; i < m_countCorte && i < m_codigos.size(); ++i) {
                cabeza += m_codigos.at(i);
            }
            // Filling to one less than the code width and adding a space makes the description
            // start in its own column. With two codes of width 4 and a first code 10, the head is
            // "10", two spaces, three dashes and a space, 8 characters in all.
            cabeza = rellenaDerecha(cabeza, m_anchoAsciiDes - 1, QLatin1Char('-'));
            cabeza += QLatin1Char(' ');
            cabeza += m_countCorte - 1 < m_descrip.size() ? m_descrip.at(m_countCorte - 1) : QString();
            cabeza += QStringLiteral(" -");
        } else {
            cabeza = QStringLiteral("- Totales de Empresa -");
        }
        // Padding to m_anchoAscii covers codes and description, so the totals line up with those
        // of the group rows.
        escribe(rellenaDerEspacios(cabeza, m_anchoAscii) + lineaFija(items, m_grupoCount + 1));
        return;
    }
    // Codes and descriptions are taken only from the first group row after a subtotal. Later rows
    // before the next subtotal may change the innermost code, but a subtotal reads only the outer
    // levels, which stay the same until then.
    if (m_countCorte != m_grupoCount) {
        m_countCorte = m_grupoCount;
        m_codigos.clear();
        for (int i = 0; i < m_grupoCount && i < items.size(); ++i) {
            m_codigos.append(rellenaDerEspacios(items.at(i)->asTextoTotal(*m_dataSet, m_soloTotales),
                                                qMax(0, items.at(i)->ancho)));
        }
        m_descrip.clear();
        for (const QString &alias : std::as_const(m_alias)) {
            const Field *f = m_dataSet->findField(alias);
            m_descrip.append(f != nullptr ? f->asString() : QString());
        }
    }
    escribe(lineaFija(items, 0));
}

// Returns the outermost group level whose key differs from the saved one, counted from 1, or -1
// when none does. From keys (A,1) to (A,2) it gives 2, and from (A,2) to (B,2) it gives 1. With
// guarda false it only looks, so the same break is found again when the next row is processed.
int ReporteAscii::corte(bool guarda)
{
    for (int g = 0; g < m_cortes.size(); ++g) {
        if (m_dataSet->field(m_cortes.at(g).first).asString() != m_cortes.at(g).second) {
            if (guarda) {
                // The inner keys are saved as well, because a change in an outer group starts new
                // inner groups.
                for (int k = g; k < m_cortes.size(); ++k) {
                    m_cortes[k].second = m_dataSet->field(m_cortes.at(k).first).asString();
                }
            }
            return g + 1;
        }
    }
    return -1;
}

// Writes the footers from the innermost group out to nivel, the reverse of the header order. A
// nivel of -1, meaning no break, returns before the row is moved.
void ReporteAscii::pies(int nivel, bool fin, int renglon)
{
    if (nivel < 1 || fin) {
        return;
    }
    // The footers carry the values of their group's last row.
    irA(renglon);
    for (int g = int(m_grupos.size()) - 1; g >= nivel; --g) {
        if (m_grupos.at(g)->pieGrupo) {
            escribeLista(m_grupos.at(g)->listaPie);
        }
    }
}

void ReporteAscii::irA(int renglon)
{
    // Rows are counted from 0 in this class and from 1 in the data set.
    m_dataSet->setRecNo(renglon + 1);
}

bool ReporteAscii::generaAscii(ClientDataSet &dataSet, const DatosImpresion &datos,
                               const QList<CampoOpciones *> &campos, const QList<GrupoOpciones *> &grupos,
                               bool soloTotales, bool dialogoConfirmacion)
{
    // All state of an earlier run is cleared first, so one object can export several times.
    // m_dataSet and m_out point to objects that serve this call only.
    m_asciiSoloTotales = false;
    m_grupoCount = 0;
    m_anchoAscii = 0;
    m_anchoAsciiDes = 0;
    m_countCorte = 0;
    m_renglonesCuerpo = 0;
    m_descrip.clear();
    m_codigos.clear();
    m_alias.clear();
    m_campos.clear();
    m_cortes.clear();
    m_separador.clear();
    m_hayEncabezadoEmpresa = false;
    m_dataSet = &dataSet;
    m_soloTotales = soloTotales;
    m_grupos = grupos;

    AsciiOut out;
    m_out = &out;
    configura(out, datos.tipo, datos.separador);

    // The columns of each row.
    const int niveles = int(grupos.size()) - 1;
    if (!soloTotales) {
        for (CampoOpciones *item : campos) {
            // Fixed format drops zero-width columns here, so a report with no others ends in the
            // error below; negative widths stay, as they mean unpadded values.
            if (esDelimitado() || item->ancho != 0) {
                m_campos.append({item->titulo, item});
            }
        }
    } else {
        if (niveles >= 1) {
            if (!esDelimitado()) {
                m_grupoCount = niveles;
                m_asciiSoloTotales = true;
                // The first header item of each group is its code and becomes a column; the second
                // is its description, kept by field name for the subtotal rows.
                for (int g = 1; g <= niveles; ++g) {
                    const QList<CampoOpciones *> &lista = grupos.at(g)->listaEncabezado;
                    if (!lista.isEmpty()) {
                        m_campos.append({lista.first()->titulo, lista.first()});
                        m_anchoAscii += qMax(0, lista.first()->ancho);
                    }
                    if (lista.size() > 1) {
                        m_alias.append(lista.at(1)->nombreCampo());
                    }
                }
                // Marks where the description column begins. Codes of width 4 and 6 give 10 here,
                // and a description of width 30 then brings m_anchoAscii to 40.
                m_anchoAsciiDes = m_anchoAscii;
                const QList<CampoOpciones *> &ultimo = grupos.at(niveles)->listaEncabezado;
                if (ultimo.size() > 1) {
                    m_campos.append({ultimo.at(1)->titulo, ultimo.at(1)});
                    m_anchoAscii += qMax(0, ultimo.at(1)->ancho);
                }
            } else {
                // Delimited totals take the leading columns from the innermost group's header
                // alone.
                for (CampoOpciones *item : grupos.at(niveles)->listaEncabezado) {
                    m_campos.append({item->titulo, item});
                }
            }
        }
        for (CampoOpciones *item : campos) {
            // Only columns with a totalling operation of their own have a place in a totals-only
            // report.
            if (item->opImp != TipoOperacionCampo::ocNinguno &&
                item->opImp != TipoOperacionCampo::ocAutomatico) {
                m_campos.append({item->titulo, item});
            }
        }
    }
    if (m_campos.isEmpty()) {
        throw Error(kReporteAsciiSinColumnas);
    }
    // Entry 0 belongs to group 1, which is why corte returns its index plus one. The empty start
    // values make a first row with a non-empty key open its groups.
    for (int g = 1; g <= niveles; ++g) {
        m_cortes.append({grupos.at(g)->nombreCampo(), QString()});
    }

    // A totals-only result ends with the grand total, left out when the report does not total.
    int renglones = dataSet.recordCount();
    if (soloTotales && !grupos.isEmpty() && !grupos.first()->totalizar && renglones > 0) {
        --renglones;
    }
    GrupoOpciones *empresa = grupos.isEmpty() ? nullptr : grupos.first();

    QString error;
    // The callback keeps the failure text so that a failed opening can be raised as an Error with
    // it.
    out.setAvisaError([&error](const QString &, const QString &texto, const QString &falla) {
        error = texto + QStringLiteral("\r\n") + falla;
    });
    if (!out.abre(datos.exportacion, true)) {
        throw Error(error);
    }

    // The header of the whole report, with the values of the last row, stands first in the file
    // once some line is written.
    if (empresa != nullptr && empresa->encabezado && !empresa->listaEncabezado.isEmpty()) {
        // When the only row is the grand total that was left out, renglones is 0 and the header
        // still reads that row.
        irA(renglones > 0 ? renglones - 1 : dataSet.recordCount() - 1);
        const QList<const CampoOpciones *> items = reporteAsciiItems(empresa->listaEncabezado);
        const TipoFormato tipo = m_tipo;
        // The text is built now, while the right row is current, and kept until escribe needs it.
        m_encabezadoEmpresa = tipo == TipoFormato::tfASCIIFijo ? lineaFija(items, 0) : lineaDelimitada(items);
        m_hayEncabezadoEmpresa = true;
    }

    if (esDelimitado() && m_tipo == TipoFormato::tfASCIIDel && datos.tipo != TipoFormato::tfCSV) {
        escribeTitulos();
    }
    if (!esDelimitado() && m_asciiSoloTotales) {
        escribeTitulosFijos();
    }
    for (int r = 0; r < renglones; ++r) {
        irA(r);
        if (!soloTotales) {
            // A break at some level also opens the levels inside it, so headers run from that
            // level inward. This must come before the row's own line and must save the keys for
            // the next comparison.
            const int nivel = corte(true);
            for (int g = qMax(nivel, 1); nivel > 0 && g <= niveles; ++g) {
                if (grupos.at(g)->encabezado) {
                    escribeLista(grupos.at(g)->listaEncabezado);
                }
            }
        }
        escribeRenglon();
        if (!soloTotales) {
            const bool fin = r + 1 >= renglones;
            if (!fin) {
                // The next row is read ahead to learn which groups end here. With first keys A, A,
                // B, the second row finds a break at 1, and pies goes back to that row so the
                // footers show A's values. The loop sets the row again at its start.
                irA(r + 1);
                pies(corte(false), false, r);
            }
        }
    }
    // No row follows the last one to show a break, so every group still open is closed here,
    // before the footer of the whole report.
    if (!soloTotales && renglones > 0) {
        pies(1, false, renglones - 1);
    }
    if (empresa != nullptr && empresa->pieGrupo) {
        if (renglones > 0) {
            irA(renglones - 1);
        }
        escribeLista(empresa->listaPie);
    }
    const bool hayRenglones = m_renglonesCuerpo > 0;
    out.cierra();
    m_out = nullptr;
    // The message comes after the file is closed, and only if lines were written, the caller asked
    // for it and a callback is set.
    if (hayRenglones && dialogoConfirmacion && m_informa) {
        m_informa(kReporteAsciiCaption, QStringLiteral("El Archivo: ") + datos.exportacion +
                                            QStringLiteral("\r\nfue Exportado con Exito"));
    }
    return hayRenglones;
}

// Splits the text in one pass, with entreComillas telling whether separators and line ends are
// plain content. Outside quotes only CR LF ends a record; a lone CR or LF stays in the field. The
// input a,"b,""c""" gives the two fields a and b,"c".
QList<QStringList> leeRegistrosDelimitados(const QString &texto, QChar separador)
{
    QList<QStringList> registros;
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreComillas) {
            // Inside quotes a doubled quote stands for one; the extra step of i keeps the second
            // from being taken as the closing quote.
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                entreComillas = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens a quoted stretch even in mid-field, and text after the closing quote
            // is still added to the same field.
            entreComillas = true;
        } else if (c == separador) {
            campos << campo;
            campo.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) {
            campos << campo;
            registros << campos;
            campos.clear();
            campo.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    // Keeps a last record that has no CR LF. Text that ends in CR LF leaves both empty, so no
    // extra record appears, and empty input gives an empty list.
    if (!campo.isEmpty() || !campos.isEmpty()) {
        campos << campo;
        registros << campos;
    }
    return registros;
}

} // namespace cardo
