// The overlays drawn over the cameras (the UI and the services' screens),
// and the pictures they and the materials show, as textures.
#include <algorithm>
#include <cmath>

#include "platform/render/detail/renderer_impl.h"

namespace engine {

using namespace renderer_detail;

namespace {

// A cheap look at an image's pixels, so a new picture that happens to reuse
// a freed one's address (and version) is still noticed.
uint64_t Fingerprint(const Image& img) {
    uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(img.width) << 32) ^ static_cast<uint64_t>(img.height);
    const std::vector<uint8_t>& pixels = img.isCoverage() ? img.coverage : img.rgba;
    size_t n = pixels.size();
    if (n == 0) return h;
    for (size_t k = 0; k < 32; ++k) {
        h ^= pixels[(n - 1) * k / 31];
        h *= 1099511628211ull;
    }
    return h;
}

// Whether six vertices are a plain quad of one colour covering the whole
// screen (two triangles filling their bounding box, which holds the screen).
bool FullScreenQuad(const Vertex2D* v, int w, int h) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(w) || y1 < static_cast<float>(h)) return false;
    float area = 0;
    for (int t = 0; t < 6; t += 3) {
        const Vertex2D &a = v[t], &b = v[t + 1], &c = v[t + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (int i = 0; i < 6; ++i) {
        bool corner = (v[i].x == x0 || v[i].x == x1) && (v[i].y == y0 || v[i].y == y1);
        bool same = v[i].r == v[0].r && v[i].g == v[0].g && v[i].b == v[0].b && v[i].a == v[0].a;
        if (!corner || !same) return false;
    }
    // Two corner triangles fill the box only if they do not overlap.
    return std::fabs(area - (x1 - x0) * (y1 - y0)) <= 1e-3f * (x1 - x0) * (y1 - y0);
}

}  // namespace

GLuint Renderer::Impl::TextureFor(const Image* img) {
    if (!img || !img->complete()) return whiteTexture;
    Texture& t = textures[img];
    t.lastUsed = frame;
    uint64_t fp = Fingerprint(*img);
    if (t.id && t.version == img->version && t.fingerprint == fp) return t.id;
    // A changed picture goes into a new texture: frames the rasteriser
    // still has queued may read the old one, and llvmpipe would wait
    // for all of them before overwriting it in place (a glyph page
    // that gains a glyph stalled a frame by several milliseconds).
    if (t.id) glDeleteTextures(1, &t.id);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (img->isCoverage())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img->width, img->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     img->coverage.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img->rgba.data());
    GLint filter = img->linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = img->version;
    t.fingerprint = fp;
    return t.id;
}

void Renderer::Impl::EvictTextures() {
    if (pictureTarget.fbo && frame - pictureLastUsed > 120) pictureTarget.Release();
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Impl::BuildOverlays(const std::vector<OverlaySource*>& sources, int w, int h) {
    // A copy: a source may add or remove overlays while it builds.
    overlaySources = sources;
    overlayLists.resize(overlaySources.size());
    for (size_t i = 0; i < overlaySources.size(); ++i) {
        overlayLists[i].Clear();
        overlaySources[i]->BuildOverlay(overlayLists[i], w, h);
    }
    tint = {0, 0, 0, 1};
    tintVertices = 0;
    if (overlayLists.empty() || overlayLists[0].batches.empty()) return;
    const DrawBatch2D& lead = overlayLists[0].batches[0];
    if (lead.image) return;
    while (tintVertices + 6 <= lead.vertices.size() && FullScreenQuad(&lead.vertices[tintVertices], w, h)) {
        const Vertex2D& v = lead.vertices[tintVertices];
        const float a = v.a / 255.0f;
        tint = {tint[0] * (1 - a) + v.r / 255.0f * a, tint[1] * (1 - a) + v.g / 255.0f * a,
                tint[2] * (1 - a) + v.b / 255.0f * a, tint[3] * (1 - a)};
        tintVertices += 6;
    }
}

void Renderer::RenderOverlays(int w, int h) {
    if (impl_->overlayLists.empty()) return;
    Impl& r = *impl_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram* p : {&r.overlayPlain, &r.overlay}) {
        p->Use();
        glUniform2f(p->Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
    }
    glUniform1i(r.overlay.Uniform("uTexture"), 0);
    const GLint coverageUniform = r.overlay.Uniform("uCoverage");
    bool coverage = false;
    glUniform1i(coverageUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    const GlProgram* current = &r.overlay;
    glBindVertexArray(r.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.overlayVbo);
    std::vector<Vertex2D> verts;
    for (size_t s = 0; s < r.overlayLists.size(); ++s) {
        verts.clear();
        struct Run {
            const Image* image;
            size_t first, count;
        };
        std::vector<Run> runs;
        bool lead = s == 0;
        for (const DrawBatch2D& b : r.overlayLists[s].batches) {
            size_t n = b.vertices.size() / 3 * 3;
            // The tint at the very start was folded into the scene.
            const size_t skip = lead ? std::min(r.tintVertices, n) : 0;
            lead = false;
            if (n == skip) continue;
            // Neighbouring batches with the same picture go in one call.
            if (!runs.empty() && runs.back().image == b.image)
                runs.back().count += n - skip;
            else
                runs.push_back({b.image, verts.size(), n - skip});
            verts.insert(verts.end(), b.vertices.begin() + static_cast<ptrdiff_t>(skip),
                         b.vertices.begin() + static_cast<ptrdiff_t>(n));
        }
        if (verts.empty()) continue;
        StreamArrayBuffer(static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)), verts.data());
        for (const Run& run : runs) {
            GLuint texture = r.TextureFor(run.image);
            const GlProgram* program = texture == r.whiteTexture ? &r.overlayPlain : &r.overlay;
            if (program != current) (current = program)->Use();
            if (program == &r.overlay) {
                glBindTexture(GL_TEXTURE_2D, texture);
                if (run.image->isCoverage() != coverage) glUniform1i(coverageUniform, (coverage = !coverage) ? 1 : 0);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(run.count / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
