/*
 * Runs Word mail merges on small .docx packages built in a temporary folder and reads the written
 * package back to check it. Three paths are covered: a ready data file merged through ejecuta, a
 * listing's data set written to a data file and merged through combinaListado, and unusable
 * templates given to combina. The fixture holds the folder and the template's parts, which serve
 * both as input and as the expected bytes of the parts a merge leaves alone. A refused template is
 * expected to throw an Error and leave no output behind.
 */
#include "reportes/motor/mail_merge.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"
#include "reportes/motor/tests/zip_prueba.h"
#include "reportes/motor/zip_partes.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace cardo;

namespace {

const QByteArray kTipos = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
const QByteArray kRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
const QByteArray kEstilos =
    R"(<?xml version="1.0" encoding="UTF-8"?><w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

// "Estimado(a) «Nombre»:" with a simple field, and the salary as a complex field spread over
// runs, with a blank run between two words.
const QByteArray kDocumento =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
    R"(<w:p><w:r><w:t>Estimado(a)</w:t></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r>)"
    R"(<w:fldSimple w:instr=" MERGEFIELD Nombre \* MERGEFORMAT "><w:r><w:rPr><w:b/></w:rPr><w:t>«Nombre»</w:t></w:r></w:fldSimple><w:r><w:t>:</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Su sueldo es </w:t></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> MERGEFIELD </w:instrText></w:r><w:r><w:instrText>"Sueldo Diario"</w:instrText></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>«Sueldo Diario»</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)"
    R"(<w:r><w:t xml:space="preserve"> pesos.</w:t></w:r></w:p>)"
    R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr></w:body></w:document>)";

// gtest builds a new fixture object for each test, so each test has its own folder and the
// CARTA.docx of one never meets that of another.
class MailMergeTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on without its folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString ruta(const char *nombre) const { return dir.filePath(QString::fromUtf8(nombre)); }

    // Writes the parts as CARTA.docx and gives back the path. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and do not compile in a function that returns a
    // QString.
    QString plantilla(const QList<QPair<QString, QByteArray>> &partes)
    {
        const QString archivo = ruta("CARTA.docx");
        EXPECT_TRUE(prueba::escribeZip(archivo, partes));
        return archivo;
    }

    // The order counts: the test of unusable templates removes the body by its index, 2, so a part
    // added before it moves that index.
    QList<QPair<QString, QByteArray>> partes() const
    {
        return {{QStringLiteral("[Content_Types].xml"), kTipos},
                {QStringLiteral("_rels/.rels"), kRels},
                {QStringLiteral("word/document.xml"), kDocumento},
                {QStringLiteral("word/styles.xml"), kEstilos}};
    }

    // Deletes the folder and what it holds when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(MailMergeTest, mergesOneBodyPerRowAndKeepsTheOtherParts)
{
    const QString doc = plantilla(partes());
    // The data file as the text report writes it for a merge.
    QFile datos(ruta("DATOS.TXT"));
    // Opened without QIODevice::Text, so the line ends are written as given on every platform.
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    // Single-byte text with the quoting cases: a comma inside quotes, doubled quotes that stand
    // for one, a number with and without quotes, and signs that XML must escape. The e of Núñez is
    // written \x65 because a hex escape takes all the hex digits that follow it, so a plain e
    // would join \xf1.
    datos.write(QByteArray("\"Nombre\",\"Sueldo Diario\"\r\n\"P\xe9rez, Ana\",\"1,234.50\"\r\n"
                           "\"N\xfa\xf1\x65z \"\"To\xf1o\"\"\",42.00\r\n\"\xc1vila & <Hijos>\",7.00\r\n"));
    datos.close();
    DmMailMerge merge;
    QString abierto;
    // The callback just records the path, so no document is opened and the path can be compared
    // with the returned one.
    merge.setAbreDocumento([&abierto](const QString &archivo) { abierto = archivo; });
    const QString salida = merge.ejecuta(doc, ruta("DATOS.TXT"));
    EXPECT_EQ(abierto, salida);

    PaqueteZip paquete;
    ASSERT_TRUE(paquete.abre(salida));
    for (const auto &p : partes()) {
        const std::optional<QByteArray> bytes = paquete.parte(p.first);
        // Fatal on a missing part: the later dereferences of word/document.xml rely on this check
        // having passed.
        ASSERT_TRUE(bytes.has_value()) << p.first.toStdString();
        QDomDocument parsed;
        EXPECT_TRUE(parsed.setContent(*bytes)) << p.first.toStdString();
        if (p.first != QStringLiteral("word/document.xml")) {
            EXPECT_EQ(*bytes, p.second) << "kept byte for byte: " << p.first.toStdString();
        }
    }
    QDomDocument doc2;
    ASSERT_TRUE(doc2.setContent(*paquete.parte(QStringLiteral("word/document.xml"))));
    const QDomElement body = doc2.documentElement().firstChildElement(QStringLiteral("w:body"));
    // The paragraphs' texts, read as a stream (the DOM drops blank-only texts).
    QStringList parrafos;
    int saltos = 0;
    QXmlStreamReader xml(*paquete.parte(QStringLiteral("word/document.xml")));
    QString texto;
    bool enTexto = false;
    bool salto = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("w:p")) {
            texto.clear();
            // Reset at each opening w:p, so a break marks just the paragraph that holds it.
            salto = false;
        } else if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("w:br")) {
            salto = true;
        } else if (xml.isStartElement() && xml.qualifiedName() == QStringLiteral("w:t")) {
            enTexto = true;
        } else if (xml.isEndElement() && xml.qualifiedName() == QStringLiteral("w:t")) {
            enTexto = false;
        } else if (xml.isCharacters() && enTexto) {
            // Appends because a paragraph's text is spread over runs: "Estimado(a)", a blank, the
            // name and ":" arrive as four texts. Losing the blank run would give
            // "Estimado(a)Pérez, Ana:".
            texto += xml.text();
        } else if (xml.isEndElement() && xml.qualifiedName() == QStringLiteral("w:p")) {
            if (salto) {
                // A paragraph with a break counts as a page change and its text is not collected,
                // which keeps the list at two entries per row.
                ++saltos;
            } else {
                parrafos << texto;
            }
        }
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(parrafos, (QStringList{QString::fromUtf8("Estimado(a) Pérez, Ana:"),
                                     QString::fromUtf8("Su sueldo es 1,234.50 pesos."),
                                     QString::fromUtf8("Estimado(a) Núñez \"Toño\":"),
                                     QString::fromUtf8("Su sueldo es 42.00 pesos."),
                                     QString::fromUtf8("Estimado(a) Ávila & <Hijos>:"),
                                     QString::fromUtf8("Su sueldo es 7.00 pesos.")}));
    EXPECT_EQ(saltos, 2) << "a page between rows";
    EXPECT_EQ(body.elementsByTagName(QStringLiteral("w:fldSimple")).size(), 0);
    EXPECT_EQ(body.elementsByTagName(QStringLiteral("w:fldChar")).size(), 0);
    // The body's content is repeated per row, but its section properties must stay single and be
    // the last child of the body, as the format requires.
    EXPECT_EQ(body.elementsByTagName(QStringLiteral("w:sectPr")).size(), 1);
    EXPECT_EQ(body.lastChildElement().tagName(), QStringLiteral("w:sectPr"));
    EXPECT_EQ(body.elementsByTagName(QStringLiteral("w:b")).size(), 3) << "the field's run keeps its format";
}

TEST_F(MailMergeTest, aListingRunWritesTheDataFileAndMergesIt)
{
    const QString doc = plantilla(partes());
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 40});
    ds.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::Float});
    ds.createDataSet();
    for (const auto &r : {std::pair{"Ana, María", 10.5}, std::pair{"José", 20.0}}) {
        ds.append();
        ds.fieldAt(0).setAsString(QString::fromUtf8(r.first));
        ds.fieldAt(1).setAsFloat(r.second);
        ds.post();
    }
    CampoListado nombre;
    nombre.formula = QStringLiteral("X");
    nombre.titulo = QStringLiteral("Nombre");
    // Index of the data set column that feeds this field: 0 is COLUMNA0, and the 1 given to the
    // salary below is COLUMNA1.
    nombre.posAgente = 0;
    nombre.ancho = 30;
    CampoListado sueldo = nombre;
    sueldo.titulo = QStringLiteral("Sueldo Diario");
    sueldo.posAgente = 1;
    sueldo.tipoImp = TipoGlobal::tgFloat;
    DatosImpresion datos;
    datos.exportacion = ruta("CARTA.TXT");
    DmMailMerge merge;
    // The fields are passed as pointers to locals, which must outlive the call. Nothing here
    // rewinds the data set after the last post, yet the file has to start with Ana, the first row.
    const QString salida = merge.combinaListado(doc, ds, datos, {&nombre, &sueldo}, {});
    QFile archivoDatos(datos.exportacion);
    ASSERT_TRUE(archivoDatos.open(QIODevice::ReadOnly)) << "the data file stays";
    // Texts are quoted and numbers are not, with two decimals: 10.5 becomes 10.50. The literal is
    // split after \xed because the a that follows is a hex digit and would join the escape.
    EXPECT_EQ(archivoDatos.readAll(), QByteArray("\"Nombre\",\"Sueldo Diario\"\r\n\"Ana, Mar\xed"
                                                 "a\",10.50\r\n\"Jos\xe9\",20.00\r\n"));
    PaqueteZip paquete;
    ASSERT_TRUE(paquete.abre(salida));
    // An absent part becomes an empty text, so the checks below fail instead of dereferencing an
    // empty optional.
    const QString cuerpo =
        QString::fromUtf8(paquete.parte(QStringLiteral("word/document.xml")).value_or(QByteArray()));
    EXPECT_TRUE(cuerpo.contains(QString::fromUtf8(">Ana, María<")));
    EXPECT_TRUE(cuerpo.contains(QStringLiteral(">20.00<")));
}

TEST_F(MailMergeTest, unusableTemplatesGiveTheirMessageAndWriteNothing)
{
    QFile basura(ruta("CARTA.docx"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("no soy un zip");
    basura.close();
    QList<QPair<QString, QByteArray>> sinDocumento = partes();
    // Index 2 is word/document.xml: the zip can still be read but has no body.
    sinDocumento.removeAt(2);
    ASSERT_TRUE(prueba::escribeZip(ruta("SINCUERPO.docx"), sinDocumento));
    // Both files hold RTF, and the second has its extension in capitals; the same message is
    // expected for the two.
    for (const char *nombre : {"CARTA.doc", "CARTA.RTF"}) {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1}");
    }
    struct Caso
    {
        const char *plantilla;
        // A fragment of the expected message, matched with contains, so the words around it are
        // not fixed by the test.
        const char *mensaje;
    };
    const Caso casos[] = {
        {"CARTA.doc", "sólo acepta documentos de Word .docx"},
        {"CARTA.RTF", "sólo acepta documentos de Word .docx"},
        {"CARTA.docx", "no es un documento de Word (.docx) válido"},
        {"SINCUERPO.docx", "le falta su parte word/document.xml"},
    };
    DmMailMerge merge;
    for (const Caso &caso : casos) {
        // The cases share this path, so a file left by one would also fail those after it.
        const QString destino = ruta("SALIDA.docx");
        try {
            merge.combina(ruta(caso.plantilla), {QStringLiteral("Nombre")}, {{QStringLiteral("Ana")}},
                          destino);
            ADD_FAILURE() << caso.plantilla << " must be refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.mensaje))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(destino)) << caso.plantilla;
        EXPECT_FALSE(QFile::exists(destino + QStringLiteral(".tmp"))) << caso.plantilla;
    }
}

} // namespace
