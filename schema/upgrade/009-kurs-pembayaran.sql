-- A payment line keeps its rate and the settled document's, as they stood when it was saved.
ALTER TABLE qoAPTBHutDI
  ADD COLUMN IF NOT EXISTS Kurs DECIMAL(19,6) NOT NULL DEFAULT 0 AFTER Keterangan,
  ADD COLUMN IF NOT EXISTS KursTRef DECIMAL(19,6) NOT NULL DEFAULT 0 AFTER Kurs;
