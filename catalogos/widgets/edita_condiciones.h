#pragma once

#include "ui/forms/base_edicion.h"

#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace cardo {

class CheckTabla;
class DmCatalogos;
class MemoTabla;
class VelaDBEdit;
class VelaDBKeyCombo;
class VelaDBNumero;

// The edit dialog of a condition ("cdsCondiciones"): code, description, the filter formula with
// its builder, the user level with "Pro&bar" (the server says whether the formula is a valid
// filter of the employees' entity), navigation, author lock, order, and who changed it last. A
// condition that payroll concepts use shows a warning and stays closed to users without the
// concepts' modify right. A condition offered for navigation is saved only with a valid formula;
// a clean save refreshes the navigation and closes the dialog.
class EditCatCondiciones final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 151;
    static constexpr int kAyuda = 60634;
    static constexpr int kEntidad = 10;
    static constexpr int kDerechoConceptos = 144;
    static constexpr int kLargoFiltro = 225;

    explicit EditCatCondiciones(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const;
    QPushButton *constructor() const { return m_constructor; }
    QPushButton *probar() const { return m_probar; }
    QLabel *imagenExito() const { return m_exito; }
    QLabel *imagenError() const { return m_error; }
    QFrame *advertencia() const { return m_advertencia; }

    // The filter builder (tests); unset: the builder of the search dialogs. It receives the
    // entity, whether related tables are offered, and the filter to fill; true on OK.
    static std::function<bool(int entidad, bool relaciones, QString &filtro)> &constructorFiltros();
    // Whether the formula is a valid filter (tests); unset: the server's answer.
    static std::function<bool(const QString &formula, QString &error)> &validaFiltro();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;
    void doLookup() override;

private:
    void aplicaNavegacion();
    void revisaConceptos();
    void construye();
    // Shows the images of the check; false, with the server's explanation shown, when invalid.
    bool pruebaFormula();

    DmCatalogos &m_dm;
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_descripcion;
    MemoTabla *m_filtro;
    VelaDBKeyCombo *m_nivel;
    CheckTabla *m_navega;
    CheckTabla *m_candado;
    VelaDBNumero *m_orden;
    QLabel *m_etiquetaOrden;
    VelaDBNumero *m_modifico;
    QPushButton *m_constructor;
    QPushButton *m_probar;
    QLabel *m_exito;
    QLabel *m_error;
    QFrame *m_advertencia;
    bool m_enConcepto = false;
    // The data controls are open: the condition is not used by concepts, or the user may change those.
    bool m_abierto = true;
    // The code of the stored row whose concepts were last asked for.
    std::optional<QString> m_revisado;
};

} // namespace cardo
