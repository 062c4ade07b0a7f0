// A camera's view of a QR code for Chromium's fake camera: the code written with
// zxing-cpp (zxing-wasm, loaded from the package's own file), dark modules on white
// paper in the middle of a grey frame, as one Y4M frame (4:2:0) that the fake camera
// repeats.
import {readFileSync, writeFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {dirname, join} from 'node:path';
import {prepareZXingModule, writeBarcode} from 'zxing-wasm/writer';

const wasm = join(dirname(fileURLToPath(import.meta.resolve('zxing-wasm/writer'))), '../../writer/zxing_writer.wasm');
prepareZXingModule({overrides: {wasmBinary: readFileSync(wasm)}});

export async function writeQrVideo(text, file, width = 640, height = 480) {
  const written = await writeBarcode(text, {format: 'QRCode', ecLevel: 'M'});
  if (written.error) throw new Error('QR code not written: ' + written.error);
  const {data, width: sw, height: sh} = written.symbol;
  const y = new Uint8Array(width * height).fill(150);
  // The code covers 70 % of the frame's height, on paper with a quiet zone.
  const module = Math.floor((height * 0.7) / sh);
  const quiet = module * 4;
  const left = Math.floor((width - sw * module) / 2), top = Math.floor((height - sh * module) / 2);
  for (let py = top - quiet; py < top + sh * module + quiet; ++py)
    for (let px = left - quiet; px < left + sw * module + quiet; ++px) {
      const mx = Math.floor((px - left) / module), my = Math.floor((py - top) / module);
      const inside = mx >= 0 && my >= 0 && mx < sw && my < sh;
      const dark = inside && data[(my * sw + mx) * (data.length / (sw * sh))] < 128;
      y[py * width + px] = dark ? 20 : 235;
    }
  const chroma = new Uint8Array((width / 2) * (height / 2)).fill(128);
  const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\nFRAME\n`);
  writeFileSync(file, Buffer.concat([header, y, chroma, chroma]));
}
