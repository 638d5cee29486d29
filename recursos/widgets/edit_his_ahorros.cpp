#include "recursos/widgets/edit_his_ahorros.h"

#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kAhorrosCaption = "Ahorros";
const char *const kAhorrosTitulo = "Ahorro";
const char *const kAhorrosTipoVacio =
    "No se Pueden Agregar Cargos o Abonos si el\r\nCódigo del Ahorro está Vacio ";

} // namespace

EditHisAhorros::EditHisAhorros(DmRecursos &dm, QWidget *parent)
    : EditCargosAbonos(dm, "AH_TIPO", "AH_FORMULA", kAhorrosTitulo, kAhorrosTipoVacio, parent)
{
    setObjectName(QStringLiteral("EditHisAhorros"));
    setWindowTitle(QString::fromUtf8(kAhorrosCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);

    QWidget *g = generales();
    auto *forma = new QFormLayout(g);
    forma->setContentsMargins(12, 8, 12, 4);
    forma->setVerticalSpacing(4);
    m_tipo = new VelaDBKeyLookup(g);
    m_tipo->setObjectName(QStringLiteral("AH_TIPO"));
    m_tipo->setEditarSoloActivos(true);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    auto *fecha = new VelaDBFecha(g);
    fecha->setObjectName(QStringLiteral("AH_FECHA"));
    forma->addRow(QStringLiteral("Fecha de Inicio:"), fecha);
    auto *status = new VelaDBKeyCombo(g);
    status->setObjectName(QStringLiteral("AH_STATUS"));
    status->setListaFija(ListasFijas::lfStatusAhorro);
    forma->addRow(QStringLiteral("Status:"), status);
    auto *subCuenta = new VelaDBEdit(g);
    subCuenta->setObjectName(QStringLiteral("AH_SUB_CTA"));
    forma->addRow(QStringLiteral("Subcuenta:"), subCuenta);
    auto *filaFormula = new QHBoxLayout();
    filaFormula->addWidget(creaFormula(g), 1);
    filaFormula->addWidget(botonFormula(), 0, Qt::AlignTop);
    forma->addRow(QString::fromUtf8("Fórmula:"), filaFormula);
    forma->addRow(QString::fromUtf8("Modificó:"), creaModifico(g));

    auto *resumen = new QVBoxLayout(paginaResumen());
    auto *numeroForma = new QFormLayout();
    auto *numero = new VelaDBTextBox(paginaResumen());
    numero->setObjectName(QStringLiteral("AH_NUMERO"));
    numeroForma->addRow(QStringLiteral("# de Aportaciones:"), numero);
    resumen->addLayout(numeroForma);
    auto *grupo = new QGroupBox(QStringLiteral("Totales "), paginaResumen());
    grupo->setObjectName(QStringLiteral("Totales"));
    auto *totales = new QGridLayout(grupo);
    auto *saldoI = new VelaDBNumero(grupo);
    saldoI->setObjectName(QStringLiteral("AH_SALDO_I"));
    saldoI->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaTotal(totales, "", "Saldo Inicial:", saldoI);
    m_controles = {m_tipo, fecha, status, subCuenta, saldoI};
    for (const auto &[signo, etiqueta, campo] :
         {std::tuple{"( + )", "Ahorrado:", "AH_TOTAL"}, std::tuple{"( + )", "Otros Abonos:", "AH_ABONOS"},
          std::tuple{"( -- )", "Otros Cargos:", "AH_CARGOS"},
          std::tuple{"( = )", "Saldo Actual:", "AH_SALDO"}}) {
        auto *total = new VelaDBTextBox(grupo);
        total->setObjectName(QString::fromLatin1(campo));
        total->setFormatFloat(QStringLiteral("%14.2n"));
        agregaTotal(totales, signo, etiqueta, total);
        m_controles.push_back(total);
    }
    m_controles.push_back(numero);
    resumen->addWidget(grupo);
    resumen->addStretch(1);

    setFirstControl(m_tipo);
    resize(520, 520);
}

void EditHisAhorros::conectaDatos()
{
    DmRecursos &d = dm();
    const ContextoRecursos &c = d.contexto();
    VelaLookupDataSet *tipos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsTAhorro")) : nullptr;
    if (tipos != nullptr) {
        tipos->conectar();
    }
    m_tipo->setLookupDataset(tipos);
    conectaUsuarios();
    d.cdsHisAhorros().conectar();
    dataSource()->setDataSet(&d.cdsHisAhorros());
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&d.cdsACarAbo());
    columnasCargos(
        {{"CR_FECHA", "Fecha"}, {"CR_CARGO", "Cargo"}, {"CR_ABONO", "Abono"}, {"CR_OBSERVA", "Observación"}});
    enlazaControlesPorNombre(m_controles, dataSource());
    muestraModifico();
}

} // namespace cardo
