/*
 * Builds the search, list and formula dialogs one after another, fills them with just enough data
 * to look used, and hands each to the capturador, which shows it without a modal loop. The
 * positions table is made first and serves the first dialog; the others show what is set on them
 * here. The blocks matter: a closing brace destroys that block's dialogs before the next block
 * builds its own.
 */
#include "tools/capturas/capturador.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/search/busca_campos.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/busca_empleado_nombre.h"
#include "ui/search/buscador.h"
#include "ui/search/busqueda.h"
#include "ui/search/construye_filtro.h"
#include "ui/search/construye_formula.h"
#include "ui/search/escoge_funcion.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace cardo {

// The search dialogs, the two-list chooser and the formula and filter builders, over a small
// lookup table of positions.
void capturaBusquedas(Capturador &capturador)
{
    // Declared outside the blocks because Busqueda is given its address: the table has to outlive
    // that dialog.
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
        capturador.guarda(b, QStringLiteral("busqueda"));
    }
    {
        BuscaEmpleado e;
        capturador.guarda(e, QStringLiteral("busca_empleado"));
        BuscaEmpleadoNombre n;
        capturador.guarda(n, QStringLiteral("busca_empleado_nombre"));
    }
    {
        // Everything in this block hangs from this plain widget, so its destruction at the closing
        // brace deletes the lists and buttons made with new.
        QWidget forma;
        auto *layout = new QGridLayout(&forma);
        auto *disponibles = new VelaSmartListBox(&forma);
        auto *escogidos = new VelaSmartListBox(&forma);
        // Spans rows 0 to 3 of the layout, the height of the four buttons that the loop below
        // stacks in column 1.
        layout->addWidget(disponibles, 0, 0, 4, 1);
        auto *listas = new VelaSmartLists(&forma);
        int fila = 0;
        for (BotonSmartLists t : {BotonSmartLists::bsEscoger, BotonSmartLists::bsRechazar,
                                  BotonSmartLists::bsSubir, BotonSmartLists::bsBajar}) {
            auto *b = new VelaSmartListsButton(&forma);
            b->setTipo(t);
            b->setSmartLists(listas);
            layout->addWidget(b, fila++, 1);
        }
        layout->addWidget(escogidos, 0, 2, 4, 1);
        listas->setListas(disponibles, escogidos);
        listas->borrarAlCopiar = true;
        for (const char *t : {"Número", "Nombre", "Puesto", "Salario"}) {
            disponibles->agrega(QString::fromUtf8(t));
        }
        // A row is made current before escoger(), so that the picture has a choice already made.
        disponibles->setCurrentRow(1);
        listas->escoger();
        capturador.guarda(forma, QStringLiteral("smart_lists"));
    }
    {
        ConstruyeFormula f;
        f.setFormula(QStringLiteral("C( 1 ) + Global( 5 )"));
        capturador.guarda(f, QStringLiteral("construye_formula"));
        EscogeFuncion e;
        capturador.guarda(e, QStringLiteral("escoge_funcion"));
    }
    {
        Buscador b;
        b.setNombreLlave(QString::fromUtf8("Código"));
        b.setNombreTabla(QStringLiteral("Puestos"));
        // The dialog is not on screen yet: a child's show() at this point only marks it to appear
        // with its parent, once guarda() shows that.
        b.noExiste()->show();
        capturador.guarda(b, QStringLiteral("buscador"));
    }
    {
        BuscaCampos c;
        capturador.guarda(c, QStringLiteral("busca_campos"));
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
        // The record is reused for the second field and only what differs is set: clasifi 10,
        // COLABORA and numero 5 carry over from the first.
        r.nombre = QStringLiteral("CB_FEC_ING");
        r.titulo = QStringLiteral("Fecha de ingreso");
        r.trango = 3;
        r.tfield = TipoGlobal::tgFecha;
        f.agregaCampo(r);
        // Selects the first criterion so that the dialog is pictured with one of its two fields
        // current.
        f.lbFiltro()->setCurrentRow(0);
        capturador.guarda(f, QStringLiteral("construye_filtro"));
    }
}

} // namespace cardo
