-- A user's name in the Windows domain belongs to one user, and an employee of a company to one
-- user; users without either (a blank domain name, no employee) are not constrained.

CREATE UNIQUE INDEX IF NOT EXISTS XAK2USUARIO ON USUARIO (US_DOMAIN) WHERE US_DOMAIN IS NOT NULL AND US_DOMAIN <> '';
CREATE UNIQUE INDEX IF NOT EXISTS XAK3USUARIO ON USUARIO (CM_CODIGO, CB_CODIGO) WHERE CB_CODIGO > 0 AND CM_CODIGO IS NOT NULL AND CM_CODIGO <> '';
