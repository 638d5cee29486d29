/*
 * Opens the search dialogs with a little sample data and saves a picture of each as a PNG file. A
 * single test builds them one after another in separate blocks, and guarda shows, grabs and hides
 * each. The pictures are not compared with anything; a failure means that a picture could not be
 * saved. The target folder comes from the environment, and without it the test is skipped.
 */
#include "ui/search/busca_empleado.h"
#include "ui/search/busca_empleado_nombre.h"
#include "ui/search/busca_campos.h"
#include "ui/search/buscador.h"
#include "ui/search/busqueda.h"
#include "ui/search/construye_filtro.h"
#include "ui/search/construye_formula.h"
#include "ui/search/escoge_funcion.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace cardo {

// Pictures of the dialogs for a person to look at: written only when CARDO_PANTALLAS names a
// folder (run under a real display server, for instance xvfb-run).
class PantallasBusqueda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = qEnvironmentVariable("CARDO_PANTALLAS");
        if (carpeta.isEmpty()) {
            // Skipping in SetUp keeps the test body from running, so guarda never sees an empty
            // folder name.
            GTEST_SKIP() << "CARDO_PANTALLAS not set";
        }
        // Also creates missing parent folders and accepts a folder that already exists.
        QDir().mkpath(carpeta);
    }
    void guarda(QWidget &w, const char *nombre)
    {
        w.show();
        // Several rounds, because handling show and layout events can post further ones; the grab
        // should come after they have been handled.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        // An EXPECT does not stop the test, so one picture that cannot be saved does not prevent
        // the next ones.
        EXPECT_TRUE(w.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png"))));
        w.hide();
    }
    QString carpeta;
};

TEST_F(PantallasBusqueda, dialogs)
{
    // Declared outside the blocks because the search dialog is given its address and must not
    // outlive it.
    VelaLookupDataSet tabla;
    tabla.setLookupName(QStringLiteral("Puestos"));
    tabla.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    tabla.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    tabla.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
    tabla.addStringField(QStringLiteral("TB_CODIGO"), 6);
    tabla.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    tabla.addStringField(QStringLiteral("TB_ACTIVO"), 1);
    tabla.createTempDataset();
    const char *const filas[][2] = {{"A1", "Gerente general"}, {"B2", "Cajero"}, {"C3", "Chofer"}};
    for (const auto &f : filas) {
        tabla.append();
        tabla.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromUtf8(f[0]));
        tabla.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(f[1]));
        tabla.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        tabla.post();
    }
    {
        Busqueda b;
        b.setDataset(&tabla);
        b.setShowModificar(true);
        guarda(b, "busqueda");
    }
    {
        BuscaEmpleado e;
        guarda(e, "busca_empleado");
        BuscaEmpleadoNombre n;
        guarda(n, "busca_empleado_nombre");
    }
    {
        // The widgets created with new have this one as parent and are deleted with it at the end
        // of the block.
        QWidget forma;
        auto *layout = new QGridLayout(&forma);
        auto *disponibles = new VelaSmartListBox(&forma);
        auto *escogidos = new VelaSmartListBox(&forma);
        layout->addWidget(disponibles, 0, 0, 4, 1);
        auto *listas = new VelaSmartLists(&forma);
        int fila = 0;
        for (BotonSmartLists t : {BotonSmartLists::bsEscoger, BotonSmartLists::bsRechazar, BotonSmartLists::bsSubir,
                                  BotonSmartLists::bsBajar}) {
            auto *b = new VelaSmartListsButton(&forma);
            b->setTipo(t);
            b->setSmartLists(listas);
            // The buttons fill rows 0 to 3 of the middle column, beside the two lists that span
            // the same four rows.
            layout->addWidget(b, fila++, 1);
        }
        layout->addWidget(escogidos, 0, 2, 4, 1);
        listas->setListas(disponibles, escogidos);
        listas->borrarAlCopiar = true;
        for (const char *t : {"Número", "Nombre", "Puesto", "Salario"}) {
            disponibles->agrega(QString::fromUtf8(t));
        }
        // Row 1 is Nombre; escoger acts on the current row, so it has to be selected first.
        disponibles->setCurrentRow(1);
        listas->escoger();
        guarda(forma, "smart_lists");
    }
    {
        ConstruyeFormula f;
        f.setFormula(QStringLiteral("C( 1 ) + Global( 5 )"));
        guarda(f, "construye_formula");
        EscogeFuncion e;
        guarda(e, "escoge_funcion");
    }
    {
        Buscador b;
        b.setNombreLlave(QString::fromUtf8("Código"));
        b.setNombreTabla(QStringLiteral("Puestos"));
        // Shown by hand, since no search is run that could bring it up.
        b.noExiste()->show();
        guarda(b, "buscador");
    }
    {
        BuscaCampos c;
        guarda(c, "busca_campos");
    }
    {
        ConstruyeFiltro f;
        DiccionRecord r;
        r.clasifi = 10;
        r.tabla = QStringLiteral("COLABORA");
        r.nombre = QStringLiteral("CB_PUESTO");
        r.titulo = QStringLiteral("Puesto");
        r.trango = 1;
        r.numero = 5;
        f.agregaCampo(r);
        // The record is reused, so the table, clasifi and numero 5 carry over to the date field.
        r.nombre = QStringLiteral("CB_FEC_ING");
        r.titulo = QStringLiteral("Fecha de ingreso");
        r.trango = 3;
        r.tfield = TipoGlobal::tgFecha;
        f.agregaCampo(r);
        // Adding a field selects it, so the first one is selected again to picture the Puesto
        // panel instead of the dates.
        f.lbFiltro()->setCurrentRow(0);
        guarda(f, "construye_filtro");
    }
}

} // namespace cardo
