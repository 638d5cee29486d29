/*
 * Builds one merged .docx from a template and a table of rows by editing word/document.xml as a
 * DOM tree. ejecuta reads the delimited file, splits off the titles and calls combina;
 * combinaListado first has ReporteAscii write that file, then goes the same way. combina takes the
 * body's nodes out as a master, clones them per row, and Combinador swaps the merge fields of each
 * clone for plain text runs. The whitespace marks put in before parsing are taken out after
 * serialising, so those two replacements must stay paired.
 */
#include "reportes/motor/mail_merge.h"

#include "foundation/code_page.h"
#include "foundation/error.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/zip_partes.h"
#include "reportes/datos_impresion.h"
#include "reportes/reporte_ascii.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace cardo {

static const QString kMailMergeDocumento = QStringLiteral("word/document.xml");
// Whitespace-only text is dropped by the XML parser; it is carried through under this mark.
static const QChar kMailMergeEspacio(0xE000);

namespace {

// Group 2 holds a quoted name, which may contain spaces, and group 3 a bare one: both MERGEFIELD
// "Ciudad" and mergefield Ciudad \* Upper give Ciudad. Any other instruction, such as PAGE, gives
// an empty name, which the callers take as "leave this field alone".
QString mailMergeNombreCampo(const QString &instruccion)
{
    static const QRegularExpression re(QStringLiteral("^\\s*MERGEFIELD\\s+(\"([^\"]*)\"|(\\S+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(instruccion);
    if (!m.hasMatch()) {
        return {};
    }
    return m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
}

// A run that shows the text, with the run properties given (may be null).
QDomElement mailMergeRun(QDomDocument &doc, const QDomElement &rPr, const QString &texto)
{
    QDomElement r = doc.createElement(QStringLiteral("w:r"));
    // The properties are cloned because appendChild would move the node out of its present parent.
    // They go in before the text, as WordprocessingML wants w:rPr first in a run.
    if (!rPr.isNull()) {
        r.appendChild(rPr.cloneNode(true));
    }
    QDomElement t = doc.createElement(QStringLiteral("w:t"));
    // Without this attribute Word drops the spaces at either end of a value.
    t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t.appendChild(doc.createTextNode(texto));
    r.appendChild(t);
    return r;
}

class Combinador final
{
public:
    Combinador(QDomDocument &doc, const QStringList &titulos)
        : m_doc(doc)
    {
        for (int i = 0; i < titulos.size(); ++i) {
            // Titles are keyed trimmed and in upper case, as valor looks them up, so " Nombre"
            // matches the field NOMBRE. If two titles end up equal, the later column wins.
            m_indice.insert(titulos.at(i).trimmed().toUpper(), i);
        }
    }

    // Replaces the fields under raiz with one row's values. Only a pointer to valores is kept, so
    // the list must live until the call returns. The runs that simples creates carry no w:fldChar,
    // so complejos does not take them for fields.
    void combina(QDomElement raiz, const QStringList &valores)
    {
        m_valores = &valores;
        simples(raiz);
        complejos(raiz);
    }

private:
    QString valor(const QString &instruccion) const
    {
        // A field that no title names, or a row shorter than the titles, merges as empty text
        // rather than raising.
        const int i = m_indice.value(mailMergeNombreCampo(instruccion).trimmed().toUpper(), -1);
        return i >= 0 && i < m_valores->size() ? m_valores->at(i) : QString();
    }

    void simples(QDomElement raiz)
    {
        // QDomNodeList is live: replacing a field while walking it would shift the remaining
        // indices. The elements are therefore copied to a plain list first, and complejos does the
        // same with its runs.
        const QDomNodeList lista = raiz.elementsByTagName(QStringLiteral("w:fldSimple"));
        QList<QDomElement> campos;
        for (int i = 0; i < lista.size(); ++i) {
            campos << lista.at(i).toElement();
        }
        for (QDomElement &campo : campos) {
            const QString instr = campo.attribute(QStringLiteral("w:instr"));
            if (mailMergeNombreCampo(instr).isEmpty()) {
                continue;
            }
            // The value takes the formatting of the field's first run; if there is none, rPr is
            // null and the new run has no properties.
            const QDomElement rPr =
                campo.firstChildElement(QStringLiteral("w:r")).firstChildElement(QStringLiteral("w:rPr"));
            campo.parentNode().replaceChild(mailMergeRun(m_doc, rPr, valor(instr)), campo);
        }
    }

    // begin, instruction runs, separate, result runs, end: one field, possibly over several
    // paragraphs' runs; nested fields stay inside the outer one.
    void complejos(QDomElement raiz)
    {
        const QDomNodeList lista = raiz.elementsByTagName(QStringLiteral("w:r"));
        QList<QDomElement> runs;
        for (int i = 0; i < lista.size(); ++i) {
            runs << lista.at(i).toElement();
        }
        // Depth of open fields: begin adds one, end takes one away, and the field is handled when
        // the count is back at 0. With begin, begin, end, end the depth goes 1, 2, 1, 0, so all
        // four runs are gathered as one field. A field whose end never comes stays as it was.
        int profundidad = 0;
        QList<QDomElement> campo;
        QString instr;
        QDomElement rPr;
        bool resultado = false;
        for (const QDomElement &run : std::as_const(runs)) {
            const QString tipo =
                run.firstChildElement(QStringLiteral("w:fldChar")).attribute(QStringLiteral("w:fldCharType"));
            if (profundidad == 0 && tipo != QStringLiteral("begin")) {
                continue;
            }
            campo << run;
            if (tipo == QStringLiteral("begin")) {
                if (profundidad == 0) {
                    instr.clear();
                    resultado = false;
                    // Formatting to fall back on; a result run with properties of its own replaces
                    // it further down, and the last such run wins.
                    rPr = run.firstChildElement(QStringLiteral("w:rPr"));
                }
                ++profundidad;
            } else if (tipo == QStringLiteral("separate") && profundidad == 1) {
                resultado = true;
            } else if (tipo == QStringLiteral("end")) {
                --profundidad;
            } else if (profundidad == 1 && !resultado) {
                // Word may split one instruction over several runs, so the pieces are joined
                // before the name is read. Only depth 1 counts, which keeps a nested field's
                // instruction out of the outer one.
                for (QDomElement it = run.firstChildElement(QStringLiteral("w:instrText")); !it.isNull();
                     it = it.nextSiblingElement(QStringLiteral("w:instrText"))) {
                    instr += it.text();
                }
            } else if (profundidad == 1 && resultado &&
                       !run.firstChildElement(QStringLiteral("w:rPr")).isNull()) {
                rPr = run.firstChildElement(QStringLiteral("w:rPr"));
            }
            if (profundidad == 0) {
                // A field that is not a MERGEFIELD, such as a page number, keeps its runs
                // untouched.
                if (!mailMergeNombreCampo(instr).isEmpty()) {
                    const QDomElement nuevo = mailMergeRun(m_doc, rPr, valor(instr));
                    // The new run goes in while the first old run still marks the place; the old
                    // runs are removed afterwards.
                    campo.first().parentNode().insertBefore(nuevo, campo.first());
                    for (QDomElement &quita : campo) {
                        quita.parentNode().removeChild(quita);
                    }
                }
                campo.clear();
            }
        }
    }

    QDomDocument &m_doc;
    QHash<QString, int> m_indice;
    // Set by combina for each row and read by valor; it is not owned here.
    const QStringList *m_valores = nullptr;
};

} // namespace

// Works in order: refuse old formats, read the document part, protect blanks, parse, repeat the
// body, serialise, write. Nothing is written before the last step, so an error raised earlier
// leaves destino as it was.
QString DmMailMerge::combina(const QString &docFile, const QStringList &titulos,
                             const QList<QStringList> &renglones, const QString &destino)
{
    const QString extension = QFileInfo(docFile).suffix().toLower();
    if (extension == QStringLiteral("doc") || extension == QStringLiteral("rtf")) {
        throw Error(QString::fromUtf8("El documento ") + docFile +
                    QString::fromUtf8(" es .DOC o .RTF: la combinación de correspondencia sólo acepta "
                                      "documentos de Word .docx. Guárdelo como .docx e intente de nuevo"));
    }
    const QString noEsDocx = QString::fromUtf8("El documento ") + docFile +
                             QString::fromUtf8(" no es un documento de Word (.docx) válido");
    // The inner block ends the package's life before escribeCopiaZip goes back to the same
    // docFile.
    std::optional<QByteArray> xml;
    {
        PaqueteZip paquete;
        if (!paquete.abre(docFile)) {
            throw Error(noEsDocx);
        }
        xml = paquete.parte(kMailMergeDocumento);
    }
    if (!xml) {
        throw Error(noEsDocx + QString::fromUtf8(": le falta su parte ") + kMailMergeDocumento);
    }

    // Matches w:t elements holding nothing but whitespace. The optional group must start with a
    // space, so that tags such as w:tab do not match.
    static const QRegularExpression espacios(QStringLiteral("(<w:t(?:\\s[^>]*)?>)(\\s+)(</w:t>)"));
    const QString texto = QString::fromUtf8(*xml);
    QString protegido;
    qsizetype desde = 0;
    for (QRegularExpressionMatchIterator it = espacios.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies up to and including the opening tag, then puts one mark per blank, so two spaces
        // become two marks. The closing tag is copied with the next stretch or with the tail after
        // the loop.
        protegido += QStringView(texto).mid(desde, m.capturedStart(2) - desde);
        protegido += QString(m.capturedLength(2), kMailMergeEspacio);
        desde = m.capturedEnd(2);
    }
    protegido += QStringView(texto).mid(desde);

    QDomDocument doc;
    // Namespace processing is off, so the prefix stays part of the tag name; the searches for
    // "w:r", "w:body" and the like depend on it.
    if (!doc.setContent(protegido, false)) {
        throw Error(noEsDocx + QString::fromUtf8(": su parte ") + kMailMergeDocumento +
                    QString::fromUtf8(" no se puede leer"));
    }
    QDomElement body = doc.documentElement().firstChildElement(QStringLiteral("w:body"));
    if (body.isNull()) {
        throw Error(noEsDocx + QString::fromUtf8(": el documento no tiene cuerpo"));
    }
    QList<QDomNode> plantilla;
    QDomElement sectPr;
    for (QDomNode n = body.firstChild(); !n.isNull(); n = n.nextSibling()) {
        // Only a w:sectPr that is the body's last child holds the final section's page setup. It
        // stays in place once, and the rows go in before it.
        if (n.isElement() && n.toElement().tagName() == QStringLiteral("w:sectPr") &&
            n.nextSibling().isNull()) {
            sectPr = n.toElement();
        } else {
            plantilla << n;
        }
    }
    // The nodes leave the body but live on through plantilla as an unmerged master. With no rows,
    // the body is therefore left without any of the template's content.
    for (QDomNode &n : plantilla) {
        body.removeChild(n);
    }
    Combinador combinador(doc, titulos);
    for (int r = 0; r < renglones.size(); ++r) {
        // The break goes before every row but the first, so three rows get two breaks and no blank
        // page follows the last.
        if (r > 0) {
            QDomElement p = doc.createElement(QStringLiteral("w:p"));
            QDomElement run = doc.createElement(QStringLiteral("w:r"));
            QDomElement br = doc.createElement(QStringLiteral("w:br"));
            br.setAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
            run.appendChild(br);
            p.appendChild(run);
            body.insertBefore(p, sectPr);
        }
        // A temporary holder limits the field search to this row's clones; searching the whole
        // body would walk all the earlier rows again each time.
        QDomElement copia = doc.createElement(QStringLiteral("cardo-copia"));
        for (const QDomNode &n : std::as_const(plantilla)) {
            copia.appendChild(n.cloneNode(true));
        }
        body.appendChild(copia);
        combinador.combina(copia, renglones.at(r));
        // insertBefore moves a node out of copia, so firstChild is a new node on each turn until
        // the holder is empty. The holder is then removed, since it is no Word element.
        while (!copia.firstChild().isNull()) {
            body.insertBefore(copia.firstChild(), sectPr);
        }
        body.removeChild(copia);
    }
    // Indent -1 adds no whitespace; indentation could otherwise show up as text in the document.
    // Each mark then turns into a plain space, also where the blank was a tab or a line break.
    QString salida = doc.toString(-1);
    salida.replace(kMailMergeEspacio, QLatin1Char(' '));
    const QByteArray bytes = salida.toUtf8();

    // The template copied whole, its document part replaced.
    escribeCopiaZip(docFile, destino, {{kMailMergeDocumento, salida.toUtf8()}},
                    QString::fromUtf8("No se pudo escribir el documento ") + destino);
    return destino;
}

QString DmMailMerge::combinaListado(const QString &docFile, ClientDataSet &dataSet,
                                    const DatosImpresion &datos, const QList<CampoOpciones *> &campos,
                                    const QList<GrupoOpciones *> &grupos, const QString &destino)
{
    // Works on a copy, as the caller's datos is const. The separator settled here goes both to the
    // writer and to ejecuta, so the file is read with the one it was written with.
    DatosImpresion merge = datos;
    merge.tipo = TipoFormato::tfMailMerge;
    if (merge.separador.isEmpty()) {
        merge.separador = QStringLiteral(",");
    }
    ReporteAscii reporte;
    reporte.generaAscii(dataSet, merge, campos, grupos, false, false);
    return ejecuta(docFile, merge.exportacion, merge.separador, destino);
}

QString DmMailMerge::documentoCombinado(const QString &archivo)
{
    const QFileInfo info(archivo);
    if (info.suffix().compare(QStringLiteral("docx"), Qt::CaseInsensitive) == 0) {
        return archivo;
    }
    // The extra 1 is the dot: "datos.TXT" has 9 characters, less 3 and 1 leaves "datos", giving
    // "datos.docx". Only the last suffix goes, so "a.b.txt" gives "a.b.docx".
    const QString base =
        info.suffix().isEmpty() ? archivo : archivo.left(archivo.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".docx");
}

QString DmMailMerge::ejecuta(const QString &docFile, const QString &dataFile, const QString &separador,
                             const QString &destinoPedido)
{
    QFile datos(dataFile);
    if (!datos.open(QIODevice::ReadOnly)) {
        throw Error(QString::fromUtf8("No se pudo leer el archivo de datos ") + dataFile);
    }
    // Only the first character of separador counts; an empty one means a comma.
    QList<QStringList> registros =
        leeRegistrosDelimitados(decodeCodePage(datos.readAll(), CodePage::Windows1252),
                                separador.isEmpty() ? QLatin1Char(',') : separador.at(0));
    // takeFirst also removes the title line, leaving only data rows in registros. An empty file
    // gives no titles and no rows.
    const QStringList titulos = registros.isEmpty() ? QStringList() : registros.takeFirst();
    const QString destino = destinoPedido.isEmpty() ? archivoTemporalReportes(QStringLiteral("Combinacion"),
                                                                              QStringLiteral(".docx"))
                                                    : destinoPedido;
    const QString archivo = combina(docFile, titulos, registros, destino);
    // Opening is optional and comes after combina has returned, so a failed merge opens nothing.
    if (m_abre) {
        m_abre(archivo);
    }
    return archivo;
}

} // namespace cardo
