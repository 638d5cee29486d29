/*
 * Runs two modal dialogs for changing a report's main table: one picks a classification and then
 * one of its tables, the other warns of items that do not fit. escogeTablaPrincipal builds the
 * first, positions it with inicia and runs it; a row change in the classification list refills the
 * tables through llenaTablas, and accept stores the chosen code in m_entidad, which is read back
 * after mrOk. confirmaIncompatibles runs the second and turns its result into a yes or no.
 */
#include "reportes/widgets/tabla_principal.h"

#include "foundation/data_set_dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCambioTabla = "Cambio de Tabla Principal";

} // namespace

TablaPrincipal::TablaPrincipal(Lista clasificaciones, std::function<Lista(int clasifi)> tablas,
                               QWidget *parent)
    : VelaDlgModal(parent)
    , m_listaClasifi(std::move(clasificaciones))
    , m_tablasDe(std::move(tablas))
{
    setObjectName(QStringLiteral("TablaPrincipal_DevEx"));
    setWindowTitle(QString::fromLatin1(kCambioTabla));
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));
    auto *grupoClasifi = new QGroupBox(QStringLiteral(" Clasificaciones "), areaCliente());
    m_clasificaciones = new QListWidget(grupoClasifi);
    m_clasificaciones->setObjectName(QStringLiteral("RGClasificacion"));
    for (const auto &[nombre, codigo] : m_listaClasifi) {
        m_clasificaciones->addItem(nombre);
    }
    (new QVBoxLayout(grupoClasifi))->addWidget(m_clasificaciones);
    auto *grupoTablas = new QGroupBox(QStringLiteral("Tabla Principal"), areaCliente());
    m_tablas = new QListWidget(grupoTablas);
    m_tablas->setObjectName(QStringLiteral("LBTablas"));
    (new QVBoxLayout(grupoTablas))->addWidget(m_tablas);
    auto *layout = new QHBoxLayout(areaCliente());
    layout->addWidget(grupoClasifi, 1);
    layout->addWidget(grupoTablas, 2);
    resize(560, 380);
    // Connected once the classifications are added and m_tablas exists, as llenaTablas writes to
    // m_tablas as soon as it runs.
    connect(m_clasificaciones, &QListWidget::currentRowChanged, this, &TablaPrincipal::llenaTablas);
    // A double click goes through the same accept as OK, so it meets the same check for a chosen
    // table.
    connect(m_tablas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { accept(); });
}

TablaPrincipal::~TablaPrincipal() = default;

void TablaPrincipal::inicia(int entidad, int clasifi, bool cambiaClasificacion)
{
    // Set before llenaTablas runs, which looks for this code to preselect the table.
    m_entidad = entidad;
    int fila = 0;
    for (int i = 0; i < m_listaClasifi.size(); ++i) {
        // There is no break: with a repeated code the last match wins, and an unknown code leaves
        // row 0.
        if (m_listaClasifi[i].second == clasifi) {
            fila = i;
        }
    }
    {
        // Keeps currentRowChanged from filling the tables here; the explicit call below fills them
        // once, even when the row does not change and no signal would come.
        const QSignalBlocker bloqueo(m_clasificaciones);
        m_clasificaciones->setCurrentRow(m_listaClasifi.isEmpty() ? -1 : fila);
    }
    llenaTablas(m_clasificaciones->currentRow());
    m_clasificaciones->setEnabled(cambiaClasificacion);
}

void TablaPrincipal::llenaTablas(int fila)
{
    m_tablas->clear();
    if (fila < 0 || fila >= m_listaClasifi.size() || !m_tablasDe) {
        return;
    }
    int elegida = 0;
    const Lista tablas = m_tablasDe(m_listaClasifi[fila].second);
    for (int i = 0; i < tablas.size(); ++i) {
        // Built with m_tablas as its parent, the item adds itself to that list, which owns it and
        // deletes it on clear().
        auto *item = new QListWidgetItem(tablas[i].first, m_tablas);
        item->setData(Qt::UserRole, tablas[i].second);
        // With m_entidad 10 and tables coded 59, 10 and 61, elegida ends as 1; if none is 10 it
        // stays 0, the first table.
        if (tablas[i].second == m_entidad) {
            elegida = i;
        }
    }
    m_tablas->setCurrentRow(tablas.isEmpty() ? -1 : elegida);
}

void TablaPrincipal::accept()
{
    if (m_tablas->count() == 0 || m_tablas->currentItem() == nullptr) {
        dsDialogoInformacion(windowTitle(), QString::fromUtf8("La Clasificación no contiene Ninguna Tabla"));
        return;
    }
    // Until this point m_entidad keeps the code given to inicia, so browsing other classifications
    // still looks for the report's present table.
    m_entidad = m_tablas->currentItem()->data(Qt::UserRole).toInt();
    VelaDlgModal::accept();
}

DialogoPrinc::DialogoPrinc(QStringList bitacora, QWidget *parent)
    : VelaDlgModal(parent)
    , m_bitacora(std::move(bitacora))
{
    setObjectName(QStringLiteral("DialogoPrinc_DevEx"));
    setWindowTitle(QString::fromLatin1(kCambioTabla));
    ok()->setText(QStringLiteral("  &OK"));
    m_masInfo = new QPushButton(QStringLiteral("Más &Info"), panelBotones());
    m_masInfo->setObjectName(QStringLiteral("BitBtn3"));
    // An auto-default button in a QDialog can become the one that Enter presses; this one stays
    // out of that.
    m_masInfo->setAutoDefault(false);
    if (auto *botones = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_masInfo);
    }
    auto *layout = new QVBoxLayout(areaCliente());
    for (const char *texto :
         {"Hay datos que no son compatibles con la nueva Tabla Principal.",
          "Presione \"OK\", para realizar los cambios y borrar los datos NO compatibles.",
          "Presione \"Cancelar\", para cancelar los cambios, el reporte no será modificado.",
          "Presione el botón \"Más Info\",  si desea saber cuales datos no son compatibles."}) {
        layout->addWidget(new QLabel(QString::fromUtf8(texto), areaCliente()));
    }
    connect(m_masInfo, &QPushButton::clicked, this, [this] {
        dsDialogoInformacion(
            windowTitle(),
            QStringLiteral("Los siguientes datos NO son COMPATIBLES con la nueva Tabla Principal:\r\n") +
                m_bitacora.join(QStringLiteral("\r\n")));
        // Closes as a cancel once the list has been shown, so confirmaIncompatibles returns false.
        reject();
    });
}

DialogoPrinc::~DialogoPrinc() = default;

bool escogeTablaPrincipal(int &entidad, int clasifi, bool cambiaClasificacion,
                          const TablaPrincipal::Lista &clasificaciones,
                          const std::function<TablaPrincipal::Lista(int clasifi)> &tablas)
{
    TablaPrincipal dialogo(clasificaciones, tablas);
    dialogo.inicia(entidad, clasifi, cambiaClasificacion);
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    // Reached on OK alone; after a cancel the caller's entidad keeps its value.
    entidad = dialogo.entidad();
    return true;
}

bool confirmaIncompatibles(const QStringList &bitacora)
{
    DialogoPrinc dialogo(bitacora);
    return ejecutaModal(dialogo) == mrOk;
}

} // namespace cardo
