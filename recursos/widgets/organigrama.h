#pragma once

#include "recursos/widgets/arbol_organigrama.h"
#include "ui/forms/base_consulta.h"

#include <QTreeWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaGrid;

// The tree control of the org chart: a position is dragged onto another one; the drop asks the
// screen to move it (the tree itself moves nothing, so a move the server refuses leaves no trace).
class ArbolPlazasWidget final : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ArbolPlazasWidget(QWidget *parent = nullptr);

    // Whether the dragged node may go under the target: a position, not the target itself nor
    // below it.
    static bool aceptaDestino(const QTreeWidgetItem *arrastrado, const QTreeWidgetItem *destino);
    // The same as the drop of the dragged node onto the target.
    void sueltaEn(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino);

    std::function<bool()> puedeArrastrar;

signals:
    void plazaSoltada(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// What the org chart needs from the session and the shell.
struct ServiciosOrganigrama final
{
    // The open company's name, the root of the tree.
    std::function<QString()> nombreEmpresa;
    // The employee search; true on OK with the chosen number and name.
    std::function<bool(int &numero, QString &nombre)> buscaEmpleado;
    // Makes the employee the active one and refreshes the shell; false when not found.
    std::function<bool(int numero)> activaEmpleado;
    // The new-positions wizard with the proposed parent folio; true when it stored positions, with
    // the parent chosen.
    std::function<bool(int &reportaA)> agregaPlazas;
};

// "Organigrama de la Empresa": the company's positions as a tree under the company, the selected
// position's data with its holder, the holder of its boss, the counts of the positions below it
// and its direct subordinates. Positions are added through the new-positions wizard, edited in
// the position dialog, deleted by vacant branches and moved by dragging; the tree follows each
// change locally, and is read again when the server refused what another user changed meanwhile.
class Organigrama final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 375;
    static constexpr int kAyuda = 50056;

    Organigrama(DmRecursos &dm, ServiciosOrganigrama servicios, QWidget *parent = nullptr);
    ~Organigrama() override;
    static QString clase() { return QStringLiteral("Organigrama"); }

    ArbolOrganigrama &arbol() { return *m_arbol; }
    ArbolPlazasWidget *arbolWidget() const { return m_arbolWidget; }

    // The tree's drop: the dragged position reports to the target's.
    void mueve(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void modificar() override;
    void borrar() override;
    bool noHayDatos() const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    void cargaOrganigrama();
    void seleccionCambio();
    void muestraPanel();
    void muestraFoto();
    void buscaPlaza();
    void buscaEmpleado();
    void aplicaTabulador();
    void ubicaJefe();
    void activa(int empleado);
    int folioPlaza() const;
    int titularPlaza() const;
    QString nombreEmpleado(int empleado) const;

    DmRecursos &m_dm;
    ServiciosOrganigrama m_servicios;
    ArbolPlazasWidget *m_arbolWidget;
    std::unique_ptr<ArbolOrganigrama> m_arbol;
    QWidget *m_panel;
    QLabel *m_titularNombre;
    QLabel *m_reportaNombre;
    QLabel *m_foto;
    QPushButton *m_fotoBoton;
    QPushButton *m_empleadoActivo;
    QPushButton *m_plazaActiva;
    QLabel *m_plazas;
    QLabel *m_ocupadas;
    QLabel *m_vacantes;
    QGroupBox *m_subordinados;
    VelaGrid *m_grid;
    bool m_inicial = true;
    bool m_seleccionando = false;
};

} // namespace cardo
