/*
 * Checks the data confirmed before a report is imported: first the rules of DatosImportacion,
 * which need no window, then the modal dialog, with a script pressing its buttons.
 * DatosImport::muestra() returns whether the user accepted and brings the edited values back in
 * the same structure. That structure goes through the whole test, so the cancelled dialog starts
 * from the values accepted before it.
 */
#include "reportes/widgets/datos_import.h"

#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

TEST(DatosImport, showsTheFilesDataAndGivesTheNewNameAndTheTemplateChoice)
{
    DatosImportacion datos;
    datos.empresa = QString::fromUtf8("DEMO:Empresa de demostración");
    datos.usuario = QStringLiteral("Administrador");
    datos.fecha = QStringLiteral("19/Dic/2026 10:30");
    datos.nombreOriginal = QString::fromUtf8("Constancia de empleo");
    datos.tipo = QStringLiteral("Forma");
    datos.tablaPrincipal = QStringLiteral("Empleados");
    datos.clasificacion = QStringLiteral("Empleados");
    // The name is cut to 30 characters, and the cut is not trimmed: the expected text keeps the
    // space after "con".
    datos.ponNombreNuevo(QString::fromUtf8("IMP: Constancia de empleo con un nombre largo"));
    EXPECT_EQ(datos.nombreNuevo, QString::fromUtf8("IMP: Constancia de empleo con "));

    // The template's three cases.
    const struct
    {
        // nombre goes in and muestra is the name kept. An empty name and default.qr2 in any case
        // shown here both end as DEFAULT.QR2.
        const char *nombre;
        const char *muestra;
        // Expected for both flags: a template that is not to be imported also has its choice
        // disabled.
        bool importa;
    } plantillas[] = {{"", "DEFAULT.QR2", false},
                      {"default.qr2", "DEFAULT.QR2", false},
                      {"NO REQUIERE", "NO REQUIERE", false},
                      {"CONSTANCIA.QR2", "CONSTANCIA.QR2", true}};
    for (const auto &p : plantillas) {
        DatosImportacion d;
        d.ponPlantilla(QString::fromLatin1(p.nombre));
        EXPECT_EQ(d.plantilla, QString::fromLatin1(p.muestra));
        EXPECT_EQ(d.importarPlantilla, p.importa);
        EXPECT_EQ(d.plantillaHabilitada, p.importa);
    }

    datos.ponPlantilla(QStringLiteral("CONSTANCIA.QR2"));
    ModalScript script;
    // Set before muestra(), which does not return until something closes the dialog.
    script.answer([](QDialog &forma) {
        auto &dialogo = static_cast<DatosImport &>(forma);
        EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8("Importación de Reportes"));
        EXPECT_EQ(dialogo.findChild<QLabel *>(QStringLiteral("NombreOriginal"))->text(),
                  QString::fromUtf8("Constancia de empleo"));
        EXPECT_TRUE(dialogo.importarPlantilla()->isEnabled());
        testing::capturaSiSePide(&dialogo, QStringLiteral("datos_import"));
        dialogo.nombreNuevo()->setText(QStringLiteral("Constancia 2"));
        // Starts enabled because CONSTANCIA.QR2 was set above; the change must reach datos once OK
        // is pressed.
        dialogo.importarPlantilla()->setChecked(false);
        dialogo.ok()->click();
    });
    ASSERT_TRUE(DatosImport::muestra(datos));
    EXPECT_EQ(datos.nombreNuevo, QStringLiteral("Constancia 2"));
    EXPECT_FALSE(datos.importarPlantilla);

    // Cancelled: false and the data as they were.
    script.answer([](QDialog &forma) { static_cast<DatosImport &>(forma).cancelar()->click(); });
    EXPECT_FALSE(DatosImport::muestra(datos));
    EXPECT_EQ(datos.nombreNuevo, QStringLiteral("Constancia 2"));
}

} // namespace cardo
