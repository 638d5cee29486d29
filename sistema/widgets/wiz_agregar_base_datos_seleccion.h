#pragma once

#include "sistema/widgets/wiz_agregar_base_datos.h"

namespace cardo {

// The wizards of the personnel-selection database (type 1) and of the visitors database (type
// 2): a new database sized by its persons and documents, or one of the server; the structure,
// the initial values and the dictionary unless it has them; then its registration.
class WizAgregarBaseDatosSeleccion final : public WizBaseAgregarBaseDatos
{
    Q_OBJECT
public:
    enum class Tipo { Seleccion, Visitantes };
    WizAgregarBaseDatosSeleccion(DmSistema &dm, Tipo tipo, QWidget *parent = nullptr);

    bool tieneEstructura() const { return m_tieneEstructura; }

protected:
    bool revisaPagina(QWidget *pagina) override;
    void entraPagina(QWidget *pagina) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    bool revisaParametros();
    void definirEstructuraBD();
    QString textoAdvertencia() const;

    Tipo m_tipo;
    bool m_tieneEstructura = false;
};

} // namespace cardo
