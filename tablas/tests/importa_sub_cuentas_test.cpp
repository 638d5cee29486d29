/*
 * Runs the sub-account import from file to database. A test writes a file into the fixture's
 * folder, puts a function in place of the file chooser that returns its path, and lets
 * importaSubCuentasArchivo load it into the connected cdsNivel1 data set. What is then compared is
 * the text of the box shown, TB_SUB_CTA read straight from NIVEL1, and the number of changes left
 * pending in the data set. The script that answers the box has to exist before the import starts,
 * because the box comes up inside that call.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/tablas/importa_sub_cuentas.h"

#include <QFile>

namespace cardo {

class ImportaSubCuentasTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        nivel = dm->dataSet(QStringLiteral("cdsNivel1"));
        nivel->conectar();
    }
    void TearDown() override
    {
        // The chooser is held outside the fixture, so it would outlive this test and hand its path
        // to the next one.
        ImportaSubCuentas::pideArchivo() = nullptr;
        TablasEndToEndTest::TearDown();
    }

    // Written without text translation, so "\r\n" and single bytes such as \xe9 reach the importer
    // as given. The QFile closes when it goes out of scope, so the content is on disk before the
    // path is used.
    QString archivo(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // Imports through the toolbar action with the file chosen.
    void importa(const QString &ruta)
    {
        // The path is captured by value. An empty one plays the part of a cancelled choice.
        ImportaSubCuentas::pideArchivo() = [ruta] { return ruta; };
        importaSubCuentasArchivo(*nivel, QStringLiteral("TB_CODIGO"), QStringLiteral("TB_SUB_CTA"));
    }
    QString subCuenta(const char *codigo)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT TB_SUB_CTA FROM NIVEL1 WHERE TB_CODIGO = '%1'")
                                     .arg(QString::fromLatin1(codigo)))
            .toString();
    }

    VelaClientDataSet *nivel = nullptr;
};

// The line "PROD,51,01" is split at its first comma only, which gives the sub-account "51,01".
// "VTAS" has no comma: it is no error and its sub-account is empty.
TEST_F(ImportaSubCuentasTest, aGoodFileWritesEveryMatchingRowInOneSend)
{
    // A name holding "cds" is still a text file: the extension decides.
    const QString ruta = archivo(QStringLiteral("cds_subcuentas.txt"), "ADM,5101-001\r\nPROD,51,01\nVTAS\n");
    DialogScript boxes;
    boxes.answer(mrOk);
    importa(ruta);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("El archivo %1 fué importado.").arg(ruta));
    EXPECT_EQ(subCuenta("ADM"), QStringLiteral("5101-001"));
    EXPECT_EQ(subCuenta("PROD"), QStringLiteral("51,01"));
    EXPECT_TRUE(subCuenta("VTAS").isEmpty());
    EXPECT_EQ(nivel->changeCount(), 0);
    // The open data set has to show the new value too, not just the server.
    ASSERT_TRUE(nivel->locate(QStringLiteral("TB_CODIGO"), QStringLiteral("ADM")));
    EXPECT_EQ(nivel->field(QStringLiteral("TB_SUB_CTA")).asString(), QStringLiteral("5101-001"));
}

// Codes that no row holds are named; the rows that matched are written, and the success text is
// not shown.
TEST_F(ImportaSubCuentasTest, codesWithoutARowAreNamedAndTheRestWritten)
{
    // The blank before NOEXISTE counts as part of the code, hence the two blanks in the expected
    // text. Lines are numbered from 1.
    const QString ruta = archivo(QStringLiteral("subcuentas.txt"), "ADM,5101-001\n NOEXISTE,1\nXYZ,9\n");
    DialogScript boxes;
    boxes.answer(mrOk);
    importa(ruta);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QString::fromUtf8("El archivo %1 no se importó completo:\n"
                                "Renglón 2: el código  NOEXISTE no está en el catálogo\n"
                                "Renglón 3: el código XYZ no está en el catálogo")
                  .arg(ruta));
    EXPECT_EQ(subCuenta("ADM"), QStringLiteral("5101-001"));
    EXPECT_EQ(nivel->changeCount(), 0);
}

// One bad line rejects the whole file: malos.txt and latin1.txt both begin with a good line for
// ADM, and ADM must still have no sub-account afterwards.
TEST_F(ImportaSubCuentasTest, badFilesImportNothingAndSayWhy)
{
    // One character over the limit of 30.
    const QByteArray largo(31, '9');
    const struct
    {
        const char *nombre;
        QByteArray contenido;
        QString mensaje;
    } casos[] = {
        {"malos.txt", "ADM,5101-001\n,5102\nPROD," + largo + "\n",
         QString::fromUtf8("no fué importado:\nRenglón 2: falta el código\n"
                           "Renglón 3: la subcuenta de PROD tiene más de 30 caracteres")},
        {"vacio.txt", "", QString::fromUtf8("está vacío.")},
        {"blancos.txt", "\r\n\r\n", QString::fromUtf8("está vacío.")},
        // "Almacén" written in Windows-1252.
        {"latin1.txt", "ADM,5101\nALM,Almac\xe9n\n",
         QString::fromUtf8("no fué importado:\nRenglón 2: el texto no está en UTF-8")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = archivo(QString::fromLatin1(c.nombre), c.contenido);
        DialogScript boxes;
        boxes.answer(mrOk);
        importa(ruta);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_TRUE(boxes.shown()[0].mensaje.contains(c.mensaje)) << boxes.shown()[0].mensaje.toStdString();
        EXPECT_TRUE(boxes.shown()[0].mensaje.contains(ruta));
        EXPECT_TRUE(subCuenta("ADM").isEmpty());
        EXPECT_EQ(nivel->changeCount(), 0);
    }
}

TEST_F(ImportaSubCuentasTest, aMissingFileOrACancelledChoiceChangesNothing)
{
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        importa(carpeta.filePath(QStringLiteral("no_hay.txt")));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(
            boxes.shown()[0].mensaje,
            QStringLiteral("El Archivo %1 No Existe").arg(carpeta.filePath(QStringLiteral("no_hay.txt"))));
    }
    {
        DialogScript boxes;
        // No answer is scripted here because no box may come up.
        importa(QString());
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// The source columns are called CODIGO and SUBCUENTA, unlike those of the table, so they are
// matched by position and not by name.
TEST_F(ImportaSubCuentasTest, aDataSetFileGivesTheCodeInItsFirstColumn)
{
    ClientDataSet fuente;
    FieldDef codigo;
    codigo.name = QStringLiteral("CODIGO");
    codigo.type = FieldType::String;
    codigo.size = 6;
    // Copies the string type; name and size are replaced below.
    FieldDef sub = codigo;
    sub.name = QStringLiteral("SUBCUENTA");
    sub.size = 30;
    fuente.addFieldDef(codigo);
    fuente.addFieldDef(sub);
    fuente.createDataSet();
    fuente.append();
    fuente.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("VTAS"));
    fuente.field(QStringLiteral("SUBCUENTA")).setAsString(QStringLiteral("6100-2"));
    fuente.post();
    const QString ruta = carpeta.filePath(QStringLiteral("subcuentas.cds"));
    fuente.saveToFile(ruta);
    DialogScript boxes;
    boxes.answer(mrOk);
    importa(ruta);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("El archivo %1 fué importado.").arg(ruta));
    EXPECT_EQ(subCuenta("VTAS"), QStringLiteral("6100-2"));
}

} // namespace cardo
