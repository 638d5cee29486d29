#pragma once

#include "ui/forms/base_edicion.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace cardo {

class CheckTabla;
class DmSistema;
class VelaDBEdit;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaGrid;

// What the groups' dialog asks of the session: the user's group, the open company, a bit of a
// right of the user, and the rights editor on the group and company current in the dialog.
struct ServiciosEditGrupos
{
    std::function<int()> grupoActivo;
    std::function<QString()> compania;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<void()> abreEditorAccesos;
};

// "Grupos de Usuarios": one user group with the companies to which it has access, and the door to
// the rights editor of the group in the company chosen in the grid. The group's own rules
// (numbers, defaults, checks, saving) are the groups data set's.
class SistEditGrupos final : public BaseEdicion
{
    Q_OBJECT
public:
    SistEditGrupos(DmSistema &sistema, ServiciosEditGrupos servicios, QWidget *parent = nullptr);

    VelaDBNumero *codigo() const { return m_codigo; }
    VelaDBKeyLookup *padre() const { return m_padre; }
    CheckTabla *aplicaSupervisores() const { return m_supervisores; }
    VelaGrid *gridEmpresas() const { return m_empresas; }
    QPushButton *accesos() const { return m_accesos; }

    // " Cambiar &Accesos".
    void accesosClick();

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;

private:
    void refrescaEmpresas();
    void habilitaPadre();
    void supervisoresClick();
    int grupoActual() const;

    DmSistema &m_sistema;
    ServiciosEditGrupos m_servicios;
    VelaDBNumero *m_codigo;
    VelaDBEdit *m_descripcion;
    QLabel *m_subordinado;
    VelaDBKeyLookup *m_padre;
    CheckTabla *m_supervisores;
    QGroupBox *m_marco;
    VelaGrid *m_empresas;
    QPushButton *m_accesos;
    bool m_refrescando = false;
};

} // namespace cardo
