#pragma once

#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/campo_edit.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>
#include <memory>

class QPushButton;

namespace cardo {

class DatosSistema;
class EditClasificacion;
class VelaSmartListBox;
class VelaSmartLists;

// The configuration of the additional employee fields: which spare columns are used, in which
// group and order, with their captions and defaults, and the groups themselves. It works on
// copies of the lists; OK writes them into the system data and sends them, and closes only when
// the server took everything.
class CamposCfg final : public VelaDlgModal
{
    Q_OBJECT
public:
    using TieneDerecho = std::function<bool(int indice, int bit)>;
    static constexpr int kDerecho = 490;

    CamposCfg(DatosSistema &sistema, TieneDerecho tieneDerecho, CampoEdit::EntidadLookup entidad,
              QWidget *parent = nullptr);
    ~CamposCfg() override;

    ListaCampos &campos() { return m_campos; }
    ListaClasificaciones &clasificaciones() { return m_clasificaciones; }

    VelaSmartListBox *lbDisponibles() const { return m_disponibles; }
    VelaSmartListBox *lbEscogidos() const { return m_escogidos; }
    VelaSmartListBox *lbGrupos() const { return m_grupos; }
    VelaSmartLists *smartLists() const { return m_smartLists; }
    QPushButton *boton(const char *nombre) const;
    // The small dialogs, made the first time they are needed.
    CampoEdit &campoEdit();
    EditClasificacion &editClasificacion();

    // True when adding one more field to the group on display would pass the page's height.
    bool excede() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString codigoSeleccionado() const;
    void aplicaDerechos();
    void cargaDisponibles();
    void cargaClasificaciones();
    void renumeraClasificaciones();
    void ordenaEscogidos();
    void cargaEscogidos();
    void habilitaBotonesGrupo();
    void grupoCambiado();
    void subirGrupo(bool arriba);
    void agregarGrupo();
    void borrarGrupo();
    void modificarGrupo();
    void editar();
    bool editaCampo(CampoAdicional &campo, bool excedeAlto);
    QString textoCampo(const QString &columna);

    DatosSistema &m_sistema;
    TieneDerecho m_tieneDerecho;
    CampoEdit::EntidadLookup m_entidad;
    ListaCampos m_campos;
    ListaClasificaciones m_clasificaciones;
    VelaSmartListBox *m_disponibles;
    VelaSmartListBox *m_escogidos;
    VelaSmartListBox *m_grupos;
    VelaSmartLists *m_smartLists;
    QString m_mostrado; // the group whose fields the chosen list shows
    std::unique_ptr<CampoEdit> m_campoEdit;
    std::unique_ptr<EditClasificacion> m_editClasificacion;
};

// Shows the configuration over copies of the lists; on OK the lists become the copies and the
// answer is true.
bool configuraCamposAdicionales(DatosSistema &sistema, ListaCampos &campos,
                                ListaClasificaciones &clasificaciones, CamposCfg::TieneDerecho tieneDerecho,
                                CampoEdit::EntidadLookup entidad);

} // namespace cardo
