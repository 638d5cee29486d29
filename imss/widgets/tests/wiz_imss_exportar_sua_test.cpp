/*
 * Checks how the export wizard builds its file names, which choices it refuses and which
 * parameters reach the starter. SetUp fills the registrations and wraps them in a data module that
 * reads the active values through a callback, so a test picks the registration by changing activos
 * before it calls wizard(). That helper points the file edits at the temporary folder before
 * showing the window. A refusal is seen as one message box with the wizard still on its first
 * page; a start is seen in arrancados and enviados.
 */
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/dm_imss.h"
#include "imss/widgets/wiz_imss_exportar_sua.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

// The SUA export wizard over two employer registrations, one of them with a number that would
// lead out of the chosen folder; the files go to a temporary folder.
class WizImssExportarSuaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lookup names and fields come first, since createTempDataset builds the set from them;
        // rows can be added only after it.
        patrones.setLookupName(QStringLiteral("Registros Patronales"));
        patrones.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        patrones.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        patrones.addStringField(QStringLiteral("TB_CODIGO"), 6);
        patrones.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        patrones.addStringField(QStringLiteral("TB_NUMREG"), 20);
        patrones.createTempDataset();
        // The second number holds a path separator, so it cannot serve as part of a plain file
        // name.
        for (const auto &[codigo, nombre, numero] : {std::tuple{"1", "Matriz Querétaro", "Y5412345101"},
                                                     std::tuple{"2", "Sucursal León", "../Y54"}}) {
            patrones.append();
            patrones.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
            patrones.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(nombre));
            patrones.field(QStringLiteral("TB_NUMREG")).setAsString(QString::fromLatin1(numero));
            patrones.post();
        }
        ContextoIMSS c;
        c.activos = [this] { return activos; };
        c.registrosPatronales = [this] { return &patrones; };
        dm = std::make_unique<DmIMSS>(std::move(c));
        // Returning true tells the wizard that the process started.
        arranca = [this](const QString &arrancador, const VelaParams &parametros) {
            arrancados << arrancador;
            enviados = parametros;
            return true;
        };
        // If the folder could not be created, this fatal failure keeps the test body from running
        // with an unusable path.
        ASSERT_TRUE(carpeta.isValid());
    }

    // A wizard shown with every file in the temporary folder.
    std::unique_ptr<WizImssExportarSua> wizard(bool borrarEnSua = true)
    {
        auto w = std::make_unique<WizImssExportarSua>(*dm, arranca,
                                                      GlobalesSua{.carpetaSua = QStringLiteral("C:/SUA"),
                                                                  .borrarEnSua = borrarEnSua,
                                                                  .faltasInjustificadas = true});
        // The edits get their folder before show(). Once shown, the names in use are replaced by
        // ones built from the registration and month, so x.sua remains only where the wizard has
        // no name to give.
        for (QLineEdit *e : {w->archivoEmpleados(), w->archivoDatosAfiliatorios(), w->archivoMovimientos(),
                             w->archivoIncapacidad(), w->archivoInfonavit()}) {
            e->setText(QDir::toNativeSeparators(carpeta.path() + QStringLiteral("/x.sua")));
        }
        w->show();
        return w;
    }

    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 ? OleVariant() : p.at(i).value;
    }

    QString ruta(const char *archivo) const
    {
        // Uses the platform's separators, as the wizard's edits do, so the two texts can be
        // compared directly.
        return QDir::toNativeSeparators(carpeta.path() + QLatin1Char('/') + QString::fromLatin1(archivo));
    }

    // Read when a wizard asks for the active values: registration 1, March 2021, ordinary
    // settlement.
    ActivosIMSS activos{QStringLiteral("1"), 2021, 3, TipoLiqIMSS::tlOrdinaria};
    VelaLookupDataSet patrones;
    std::unique_ptr<DmIMSS> dm;
    ArrancaProcesoImss arranca;
    QStringList arrancados;
    VelaParams enviados;
    // Each test has its own fixture and so its own folder, which is deleted with its files when
    // the fixture goes.
    QTemporaryDir carpeta;
};

TEST_F(WizImssExportarSuaTest, theFileNamesFollowTheRegistrationAndTheMonth)
{
    auto w = wizard();
    EXPECT_EQ(w->registro(), QStringLiteral("Y5412345101"));
    // The name is a prefix, the registration number, the month in two digits and the year: month 3
    // becomes 03.
    EXPECT_EQ(w->archivoEmpleados()->text(), ruta("Aseg_Y5412345101_03_2021.txt"));
    EXPECT_EQ(w->archivoIncapacidad()->text(), ruta("Inca_Y5412345101_03_2021.txt"));
    // March ends no two-month period: no credit file name, its edit disabled.
    EXPECT_FALSE(w->esBimestral());
    EXPECT_FALSE(w->archivoInfonavit()->isEnabled());
    // Still the name that wizard() typed, since no credit file is due for this month.
    EXPECT_EQ(w->archivoInfonavit()->text(), ruta("x.sua"));
    // The configured folder has no final separator, so the wizard must add one before the database
    // name.
    EXPECT_EQ(w->ubicacionBaseDatos()->text(),
              QDir::toNativeSeparators(QStringLiteral("C:/SUA/")) + QStringLiteral("SUA.MDB"));
    testing::capturaSiSePide(w.get(), QStringLiteral("wiz_imss_exportar_sua"));

    // April closes the March and April period. Setting the month is enough to rebuild the names;
    // no other step is needed between this line and the checks.
    w->month()->setValor(4);
    EXPECT_TRUE(w->esBimestral());
    EXPECT_TRUE(w->archivoInfonavit()->isEnabled());
    EXPECT_EQ(w->archivoInfonavit()->text(), ruta("Cred_Y5412345101_04_2021.txt"));
    EXPECT_EQ(w->archivoMovimientos()->text(), ruta("Movtos_Y5412345101_04_2021.txt"));
}

TEST_F(WizImssExportarSuaTest, eachCheckRefusesWithItsTextAndFocus)
{
    // This is the name the wizard gives its movements file for March, so the question about
    // replacing it can come up. The file stays for every case, yet the earlier ones still expect a
    // single box with their own text: their checks come before that question.
    QFile existente(ruta("Movtos_Y5412345101_03_2021.txt"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    // An empty mensaje stands for the replacement question, whose text holds a path known only at
    // run time. The focus is given as a function because every case builds a new wizard, so no
    // widget pointer exists when the table is written.
    struct Caso
    {
        const char *nombre;
        std::function<void(WizImssExportarSua &)> prepara;
        const char *mensaje;
        std::function<QWidget *(WizImssExportarSua &)> foco;
        ModalResult respuesta = mrOk;
    };
    const Caso casos[] = {
        {"nothing chosen",
         [](WizImssExportarSua &w) {
             // Both boxes start checked, so one click on each clears it.
             w.lEmpleados()->click();
             w.lMovimientos()->click();
         },
         "No está seleccionado para enviar nada",
         [](WizImssExportarSua &w) -> QWidget * { return w.lEmpleados(); }},
        {"history", [](WizImssExportarSua &w) { w.lBorrarEmpleados()->click(); },
         "Si no se borran empleados, no se pueden borrar todos los movimientos.\r\nQuedaría incompleto el "
         "historial de movimientos en SUA",
         [](WizImssExportarSua &w) -> QWidget * { return w.borrarMovimientos(); }},
        {"blank file", [](WizImssExportarSua &w) { w.archivoDatosAfiliatorios()->clear(); },
         "El Archivo de Datos Afiliatorios no puede quedar vacío",
         [](WizImssExportarSua &w) -> QWidget * { return w.archivoDatosAfiliatorios(); }},
        {"missing folder",
         [this](WizImssExportarSua &w) { w.archivoMovimientos()->setText(ruta("no_hay/Movtos.txt")); },
         "El directorio del archivo de Movimientos NO existe ",
         [](WizImssExportarSua &w) -> QWidget * { return w.archivoMovimientos(); }},
        {"existing file kept", [](WizImssExportarSua &) {}, "",
         [](WizImssExportarSua &w) -> QWidget * { return w.archivoMovimientos(); }, mrNo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new wizard for each case, so nothing that prepara changed carries over to the next.
        auto w = wizard();
        c.prepara(*w);
        DialogScript cajas;
        cajas.answer(c.respuesta);
        w->siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        // Only the last case has an empty text; it is answered with No, and the wizard must then
        // stay where it is.
        const QString esperado = *c.mensaje != 0 ? QString::fromUtf8(c.mensaje)
                                                 : QStringLiteral("El archivo de Movimientos YA existe\r\n") +
                                                       ruta("Movtos_Y5412345101_03_2021.txt") +
                                                       QString::fromUtf8("\r\n¿ Desea reemplazarlo ?");
        EXPECT_EQ(cajas.shown().at(0).mensaje, esperado);
        EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Exportar a SUA"));
        EXPECT_EQ(w->wizardControl()->currentWidget(), w->paginaParametros());
        QWidget *foco = c.foco(*w);
        // The focus may sit on an inner child of a compound control, so an ancestor of the focused
        // widget counts as well.
        EXPECT_TRUE(w->focusWidget() == foco || foco->isAncestorOf(w->focusWidget()));
    }
    // Yes replaces the file: the move goes on and the process gets the choices.
    auto w = wizard(false);
    DialogScript cajas;
    cajas.answer(mrYes);
    // The first click meets the question and, with Yes, leaves the first page; the second goes on
    // to the execution page.
    w->siguiente()->click();
    w->siguiente()->click();
    ASSERT_EQ(w->wizardControl()->currentWidget(), w->paginaEjecucion());
    w->ejecutar()->click();
    ASSERT_EQ(arrancados, QStringList{QStringLiteral("ExportarSUA")});
    EXPECT_EQ(valor(enviados, "NumeroRegistro").toString(), QStringLiteral("Y5412345101"));
    EXPECT_EQ(valor(enviados, "Patron").toString(), QStringLiteral("1"));
    // These two come from wizard(false), which turns deletion in SUA off. The one for movements
    // travels as a number, the one for employees as a boolean.
    EXPECT_EQ(valor(enviados, "BorrarMovimientos").toInt(), 0);
    EXPECT_FALSE(valor(enviados, "BorrarEmpleados").toBool());
    EXPECT_FALSE(valor(enviados, "EsBimestral").toBool());
    EXPECT_EQ(valor(enviados, "VersionSUA").toInt(), 1);
    EXPECT_EQ(valor(enviados, "ArchivoMovimientos").toString(), ruta("Movtos_Y5412345101_03_2021.txt"));
}

TEST_F(WizImssExportarSuaTest, aRegistrationNumberLeadingOutOfTheFolderIsRefusedBeforeAnyFile)
{
    // Must come before wizard(), which opens on the active registration.
    activos.patron = QStringLiteral("2");
    auto w = wizard();
    DialogScript cajas;
    cajas.answer(mrOk);
    w->siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_TRUE(cajas.shown().at(0).mensaje.contains(QStringLiteral("../Y54")));
    EXPECT_EQ(w->wizardControl()->currentWidget(), w->paginaParametros());
    EXPECT_TRUE(arrancados.isEmpty());
    // Nothing was written in the chosen folder. Its parent is a shared place where other files are
    // normal, so there only names with the wizard's own prefix are looked for.
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(carpeta.path() + QStringLiteral("/..")).entryList({QStringLiteral("Aseg_*")}).isEmpty());
}

} // namespace cardo
