-- A stock document's lines kept their source line's price and discounts rounded to whole
-- numbers, so a document drawn from them did not add up to that source. A line whose reference
-- is its source line's figure so rounded takes the figure as the source holds it; one that
-- differs more was typed otherwise and stays. Running again changes nothing.
UPDATE qoINTSJD d JOIN qoARTSOD s ON (s.IdTSOD = d.IdTSOD)
SET d.HrgStnAcuan = s.HrgStn, d.DiscPAcuan = s.DiscP, d.DiscVAcuan = s.DiscV
WHERE d.IdTSOD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStn) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscP) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscV) <= 0.5;
UPDATE qoINTSJD d JOIN qoARTPenawaranD s ON (s.IdTPenawaranD = d.IdTPenawaranD)
SET d.HrgStnAcuan = s.HrgStn, d.DiscPAcuan = s.DiscP, d.DiscVAcuan = s.DiscV
WHERE d.IdTSOD = 0 AND d.IdTPenawaranD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStn) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscP) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscV) <= 0.5;
UPDATE qoINTSJD d JOIN qoAPTBeliD s ON (s.IdTBeliD = d.IdTBeliD)
SET d.HrgStnAcuan = s.HrgStn, d.DiscPAcuan = s.DiscP, d.DiscVAcuan = s.DiscV
WHERE d.IdTSOD = 0 AND d.IdTPenawaranD = 0 AND d.IdTBeliD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStn) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscP) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscV) <= 0.5;
UPDATE qoINTLPBD d JOIN qoAPTPOD s ON (s.IdTPOD = d.IdTPOD)
SET d.HrgStnAcuan = s.HrgStn, d.DiscPAcuan = s.DiscP, d.DiscVAcuan = s.DiscV
WHERE d.IdTPOD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStn) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscP) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscV) <= 0.5;
UPDATE qoINTLPBD d JOIN qoARTJualD s ON (s.IdTJualD = d.IdTJualD)
SET d.HrgStnAcuan = s.HrgStn, d.DiscPAcuan = s.DiscP, d.DiscVAcuan = s.DiscV
WHERE d.IdTPOD = 0 AND d.IdTJualD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStn) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscP) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscV) <= 0.5;
-- A receipt of goods lent takes the lending note's reference, mended above.
UPDATE qoINTLPBD d JOIN qoINTSJD s ON (s.IdTSJD = d.IdTSJD)
SET d.HrgStnAcuan = s.HrgStnAcuan, d.DiscPAcuan = s.DiscPAcuan, d.DiscVAcuan = s.DiscVAcuan
WHERE d.IdTPOD = 0 AND d.IdTJualD = 0 AND d.IdTSJD <> 0
  AND d.HrgStnAcuan = ROUND(d.HrgStnAcuan) AND ABS(d.HrgStnAcuan - s.HrgStnAcuan) <= 0.5
  AND d.DiscPAcuan = ROUND(d.DiscPAcuan) AND ABS(d.DiscPAcuan - s.DiscPAcuan) <= 0.5
  AND d.DiscVAcuan = ROUND(d.DiscVAcuan) AND ABS(d.DiscVAcuan - s.DiscVAcuan) <= 0.5;
