/*
 * Converts interleaved PCM of one input format to 16-bit mono at the fixed output rate, then cuts
 * byte streams into equal chunks. process() joins the bytes left from the last call, averages each
 * frame to one float in m_pending, and reads interpolated samples at m_position, which moves by
 * m_step. What cannot be finished yet stays in the members, so one instance must see one stream in
 * order.
 */
#include "platform/pcm_resampler.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace solmek {

// Rates and channel counts below 1 become 1, which keeps the step above zero and the divisions
// valid. An input of 48000 Hz gives a step of 3.0, one of 8000 Hz a step of 0.5.
PcmResampler::PcmResampler(int inputRate, int channelCount, PcmSampleFormat format)
    : m_inputRate(std::max(1, inputRate)),
      m_channels(std::max(1, channelCount)),
      m_format(format),
      m_step(static_cast<double>(m_inputRate) / outputRate)
{
}

int PcmResampler::frameBytes() const
{
    int bytes = 2;
    switch (m_format) {
    case PcmSampleFormat::uint8: bytes = 1; break;
    case PcmSampleFormat::int16: bytes = 2; break;
    case PcmSampleFormat::int32:
    case PcmSampleFormat::float32: bytes = 4; break;
    }
    return bytes * m_channels;
}

float PcmResampler::sampleAt(const char *frame, int channel) const
{
    switch (m_format) {
    // Unsigned 8-bit audio has its silence at 128, so 0 maps to -1.0 and 128 to 0.0.
    case PcmSampleFormat::uint8: return (static_cast<unsigned char>(frame[channel]) - 128) / 128.0f;
    case PcmSampleFormat::int16: return qFromLittleEndian<qint16>(frame + 2 * channel) / 32768.0f;
    case PcmSampleFormat::int32:
        return static_cast<float>(qFromLittleEndian<qint32>(frame + 4 * channel) / 2147483648.0);
    case PcmSampleFormat::float32: {
        const quint32 bits = qFromLittleEndian<quint32>(frame + 4 * channel);
        float value = 0;
        // Copying the bits after the endian read avoids aliasing and alignment trouble.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
    return 0.0f;
}

QByteArray PcmResampler::process(const QByteArray &input)
{
    const QByteArray bytes = m_partialFrame + input;
    const int frame = frameBytes();
    const qsizetype frames = bytes.size() / frame;
    // With 4-byte frames, 10 bytes give 2 frames and the last 2 bytes wait here.
    m_partialFrame = bytes.mid(frames * frame);
    for (qsizetype f = 0; f < frames; ++f) {
        const char *at = bytes.constData() + f * frame;
        float sum = 0;
        for (int c = 0; c < m_channels; ++c)
            sum += sampleAt(at, c);
        m_pending.append(sum / static_cast<float>(m_channels));
    }

    QByteArray out;
    // An output sample at position p needs the frames either side of it.
    while (true) {
        const auto below = static_cast<qsizetype>(std::floor(m_position));
        const double fraction = m_position - static_cast<double>(below);
        if (below >= m_pending.size())
            break;
        float value = m_pending[below];
        if (fraction > 0.0) {
            // The right-hand neighbour has not arrived, so the position stays put and the next
            // call resumes at this same sample.
            if (below + 1 >= m_pending.size())
                break;
            value += static_cast<float>(fraction) * (m_pending[below + 1] - value);
        }
        // Full scale 1.0 scales to 32768, one more than the type holds, hence the clamp.
        const auto sample = static_cast<qint16>(std::clamp(std::lround(value * 32768.0f), -32768L, 32767L));
        char le[2];
        qToLittleEndian<qint16>(sample, le);
        out.append(le, 2);
        m_position += m_step;
    }
    // Keep only what later samples can still reach.
    const auto consumed = std::min<qsizetype>(static_cast<qsizetype>(std::floor(m_position)), m_pending.size());
    m_pending.remove(0, consumed);
    // The position may lie past the end: at step 3.0 with one pending frame it reaches 3, one
    // frame is removed, and the remaining 2 skips the next two frames.
    m_position -= static_cast<double>(consumed);
    return out;
}

// The chunk size must be above zero for the loop to end. With 3200, a buffer of 7000 bytes yields
// two chunks and keeps 600.
QList<QByteArray> PcmChunker::push(const QByteArray &input)
{
    m_buffer.append(input);
    QList<QByteArray> chunks;
    qsizetype at = 0;
    while (m_buffer.size() - at >= m_chunkBytes) {
        chunks.append(m_buffer.mid(at, m_chunkBytes));
        at += m_chunkBytes;
    }
    m_buffer.remove(0, at);
    return chunks;
}

} // namespace solmek
